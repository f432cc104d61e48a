#pragma once
// Blinks an object: toggles its `visible` flag every interval for a while,
// then leaves it at a chosen visibility and reports completion. At most one
// blink runs per object. Blinks are pooled and driven by a timer of the
// global timer manager, so they advance with the frame loop's steps.
//
// The flicker handed back by `flicker` goes back to the pool as soon as it
// completes or is stopped; hold it only while it runs.

#include <cstdint>
#include <unordered_map>

#include "engine/core/FlxObject.h"
#include "engine/util/FlxPool.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"

namespace flixel::effects {

class FlxFlicker : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxFlicker, flixel::util::IFlxDestroyable)
 public:
  static platform::rt::Ref<flixel::util::FlxPool<FlxFlicker>> _pool;
  // Each blinking object and its blink. The flicker holds the object, so an
  // address cannot be reused by another object while it is a key here.
  static std::unordered_map<const FlxObject*, platform::rt::Ref<FlxFlicker>> _boundObjects;

  // The object's running blink. With `forceRestart` an earlier blink is
  // stopped first (no callbacks); without it the earlier one is returned
  // unchanged. An interval of 0 or less becomes the current step's elapsed
  // time. Callbacks take the flicker. Null object: null, nothing happens.
  static platform::rt::Ref<FlxFlicker> flicker(FlxObject* object, double duration = 1, double interval = 0.04,
                                               bool endVisibility = true, bool forceRestart = true,
                                               platform::rt::Callable completionCallback = nullptr,
                                               platform::rt::Callable progressCallback = nullptr);
  static bool isFlickering(FlxObject* object);
  // Shows the object and ends its blink without calling back.
  static void stopFlickering(FlxObject* object);

  FlxFlicker() = default;

  void start(FlxObject* object, double duration, double interval, bool endVisibility,
             platform::rt::Callable completionCallback, platform::rt::Callable progressCallback);
  // The timer's per-period function: one toggle, and the end after the last period.
  void flickerProgress(flixel::util::FlxTimer* timer);
  void stop();
  // Unbinds the object and returns the flicker to the pool; reached by name
  // as "release" (in C++ that name is the reference count's).
  void releaseFlicker();
  // Run by the pool; the timer is left as it is.
  void destroy() override;

  platform::rt::Ref<FlxObject> object;
  bool endVisibility = false;
  platform::rt::Ref<flixel::util::FlxTimer> timer;
  platform::rt::Callable completionCallback;
  platform::rt::Callable progressCallback;
  double duration = 0;
  double interval = 0;

 private:
  // The blink bound to the object, if it can still run. One whose timer its
  // manager dropped unfinished (a state switch clears the manager) would
  // never toggle or end again: it is stopped here instead of being reported.
  static FlxFlicker* running(FlxObject* object);

  // Changes on every start and release, so a callback that stopped or
  // restarted this flicker is noticed once it returns.
  uint32_t _run = 0;
};

}  // namespace flixel::effects
