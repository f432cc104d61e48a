#pragma once
// A countdown in game seconds that calls its completion function after every
// period, for a number of periods or without end. Timers do not advance by
// themselves: their manager (a plug-in) advances the running ones each step.

#include <cstdint>
#include <type_traits>

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::util {

class FlxTimerManager;

class FlxTimer : public IFlxDestroyable {
  RT_DECLARE_CLASS(FlxTimer, IFlxDestroyable)
 public:
  // The manager new timers join unless given another.
  static platform::rt::Ref<FlxTimerManager> globalManager;

  explicit FlxTimer(platform::rt::Ref<FlxTimerManager> manager = nullptr);

  // Runs `loops` periods of |time| seconds (0 loops: without end), calling
  // `onComplete` with the timer after each.
  FlxTimer* start(double time = 1.0, platform::rt::Callable onComplete = nullptr, int32_t loops = 1);
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, platform::rt::Callable>>>
  FlxTimer* start(double time, F&& onComplete, int32_t loops = 1) {
    return start(time, platform::rt::Callable::from(std::forward<F>(onComplete)), loops);
  }
  // Starts again with the same callback and loops; a negative time keeps the period.
  FlxTimer* reset(double newTime = -1);
  // Finishes the timer and takes it out of its manager; it is not called back.
  void cancel();
  void update(double elapsed);
  void onLoopFinished();
  void destroy() override;

  double get_timeLeft() const { return time - _timeCounter; }
  double get_elapsedTime() const { return _timeCounter; }
  int32_t get_loopsLeft() const { return loops - _loopsCounter; }
  int32_t get_elapsedLoops() const { return _loopsCounter; }
  double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

  platform::rt::Ref<FlxTimerManager> get_manager() const { return manager.lock(); }
  platform::rt::Ref<FlxTimerManager> set_manager(platform::rt::Ref<FlxTimerManager> value);

  // Not owning: the manager holds its timers.
  platform::rt::WeakRef<FlxTimerManager> manager;
  double time = 0;
  int32_t loops = 0;
  bool active = false;
  bool finished = false;
  platform::rt::Callable onComplete;
  double _timeCounter = 0;
  int32_t _loopsCounter = 0;
  bool _inManager = false;
  // Where the manager last put the timer in its list: taking it out needs no
  // search (a burst of n finishing timers would cost n squared).
  size_t _slot = 0;
  // Counts cancels, so the manager can tell a timer that another callback
  // cancelled within the same step.
  uint32_t _cancels = 0;
};

}  // namespace flixel::util

// The manager is complete wherever timers are made.
#include "engine/util/FlxTimerManager.h"
