#pragma once
// The listener list behind every signal. Listeners run in registration order;
// removals asked for while a dispatch walks the list wait until it ends.

#include <span>
#include <vector>

#include "engine/util/FlxSignalHandler.h"
#include "engine/util/IFlxSignal.h"
#include "platform/runtime/Value.h"

namespace flixel::util {

class FlxBaseSignal : public IFlxSignal {
  RT_DECLARE_CLASS(FlxBaseSignal, IFlxSignal)
 public:
  void add(const platform::rt::Callable& listener) override;
  void addOnce(const platform::rt::Callable& listener) override;
  void remove(const platform::rt::Callable& listener) override;
  void removeAll() override;
  bool has(const platform::rt::Callable& listener) const override;
  void destroy() override;
  platform::rt::Callable get_dispatch() const override { return dispatch; }

  platform::rt::Ref<FlxSignalHandler> registerListener(const platform::rt::Callable& listener, bool dispatchOnce);
  platform::rt::Ref<FlxSignalHandler> getHandler(const platform::rt::Callable& listener) const;

  platform::rt::Callable dispatch;
  std::vector<platform::rt::Ref<FlxSignalHandler>> handlers;
  std::vector<platform::rt::Ref<FlxSignalHandler>> pendingRemove;
  bool processingListeners = false;

 protected:
  // The one dispatch body of every arity.
  void dispatchValues(std::span<const platform::rt::Value> args);

 private:
  void finishDispatch();
};

}  // namespace flixel::util
