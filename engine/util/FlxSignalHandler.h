/*
 * Pairs a listener with a once-only flag that is set at construction and has no setter.
 */
#pragma once
// One registration of a listener on a signal.

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"

namespace flixel::util {

class FlxSignalHandler : public IFlxDestroyable {
  RT_DECLARE_CLASS(FlxSignalHandler, IFlxDestroyable)
 public:
  FlxSignalHandler(platform::rt::Callable listener = nullptr, bool dispatchOnce = false)
      : listener(std::move(listener)), _dispatchOnce(dispatchOnce) {}

  // Drops the listener, which reads as null from then on; the flag keeps its value.
  void destroy() override { listener = nullptr; }
  bool get_dispatchOnce() const { return _dispatchOnce; }

  platform::rt::Callable listener;

 private:
  bool _dispatchOnce;
};

}  // namespace flixel::util
