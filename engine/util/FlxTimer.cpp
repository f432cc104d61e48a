/*
 * Counts game time into periods and ends a run once its last period has passed. A run begins with
 * start, which joins the manager; the manager then calls update each step and onLoopFinished for
 * timers whose period count changed. The two are separate so that callbacks can wait until the
 * manager has advanced its other timers.
 */
#include "engine/util/FlxTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/util/FlxTimerManager.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Ref;

Ref<FlxTimerManager> FlxTimer::globalManager;

// The global manager is looked up once, here; replacing it later leaves existing timers with the
// old one.
FlxTimer::FlxTimer(Ref<FlxTimerManager> manager) : manager(manager ? manager.get() : globalManager.get()) {}

FlxTimer* FlxTimer::start(double time, Callable onComplete, int32_t loops) {
  // The flag keeps a restarted timer from being listed twice.
  if (Ref<FlxTimerManager> m = manager.lock(); m && !_inManager) {
    m->add(Ref<FlxTimer>(this));
    _inManager = true;
  }
  active = true;
  finished = false;
  this->time = std::fabs(time);
  // The smallest int32 has no positive counterpart, so std::abs on it would overflow.
  this->loops = loops == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(loops);
  this->onComplete = std::move(onComplete);
  _timeCounter = 0;
  _loopsCounter = 0;
  return this;
}

FlxTimer* FlxTimer::reset(double newTime) {
  if (newTime < 0) newTime = time;
  return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
  finished = true;
  active = false;
  // Tells the manager to skip a callback it has already queued for this step.
  _cancels++;
  if (Ref<FlxTimerManager> m = manager.lock(); m && _inManager) {
    m->remove(Ref<FlxTimer>(this));
    _inManager = false;
  }
}

void FlxTimer::update(double elapsed) {
  _timeCounter += elapsed;
  if (time == 0) {
    if (_timeCounter < 0 || !active || finished) return;
    // Zero-length periods: all remaining ones end at once, or, without end,
    // one per update (otherwise the loop below would never stop).
    if (loops > 0) {
      // Jumping from, say, 1 to 3 of 3 loops still reads as one change to the manager, hence one
      // callback.
      _loopsCounter = std::max(_loopsCounter, loops);
      finished = true;
    } else {
      _loopsCounter++;
    }
    return;
  }
  // Steps of 1/60 s add up to a hair under a whole second: a period that
  // ends on a step counts in that step, not the next.
  const double slack = std::abs(time) * 1e-9;
  // With time 0.5 and a counter of 1.2, two periods pass and about 0.2 carries over to the next
  // step.
  while (_timeCounter + slack >= time && active && !finished) {
    double before = _timeCounter;
    _timeCounter -= time;
    // A period too small to change the counter: keep what the periods leave.
    if (_timeCounter == before) _timeCounter = std::fmod(before, time);
    _loopsCounter++;
    if (loops > 0 && _loopsCounter >= loops) finished = true;
  }
}

void FlxTimer::onLoopFinished() {
  // Cancelling comes first so that the callback can start the timer again; the other way round,
  // cancel would stop the new run.
  if (finished) cancel();
  if (onComplete) onComplete(Ref<FlxTimer>(this));
}

void FlxTimer::destroy() { onComplete = nullptr; }

Ref<FlxTimerManager> FlxTimer::set_manager(Ref<FlxTimerManager> value) {
  manager = value.get();
  return value;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxTimer, "flixel.util.FlxTimer") {
  c.constructor<platform::rt::Ref<FlxTimerManager>>({nullptr});
  c.staticField("globalManager", &FlxTimer::globalManager);
  c.property("manager", &FlxTimer::get_manager, &FlxTimer::set_manager);
  c.field("time", &FlxTimer::time);
  c.field("loops", &FlxTimer::loops);
  c.field("active", &FlxTimer::active);
  c.field("finished", &FlxTimer::finished);
  c.field("onComplete", &FlxTimer::onComplete);
  c.field("_timeCounter", &FlxTimer::_timeCounter);
  c.field("_loopsCounter", &FlxTimer::_loopsCounter);
  c.field("_inManager", &FlxTimer::_inManager);
  c.property("timeLeft", &FlxTimer::get_timeLeft);
  c.property("elapsedTime", &FlxTimer::get_elapsedTime);
  c.property("loopsLeft", &FlxTimer::get_loopsLeft);
  c.property("elapsedLoops", &FlxTimer::get_elapsedLoops);
  c.property("progress", &FlxTimer::get_progress);
  // The cast picks the Callable overload, as start is also a template.
  c.method("start", static_cast<FlxTimer* (FlxTimer::*)(double, platform::rt::Callable, int32_t)>(&FlxTimer::start),
           {1.0, nullptr, 1});
  c.method("reset", &FlxTimer::reset, {-1.0});
  c.method("cancel", &FlxTimer::cancel);
  c.method("update", &FlxTimer::update);
  c.method("onLoopFinished", &FlxTimer::onLoopFinished);
  c.method("destroy", &FlxTimer::destroy);
}
