#include "engine/util/FlxTimerManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Ref;

void FlxTimerManager::constructed() {
  FlxBasic::constructed();
  set_visible(false);
  _clearListener = Callable::bind(this, &FlxTimerManager::clear);
  if (FlxG::signals) FlxG::signals->preStateSwitch.add(_clearListener);
}

void FlxTimerManager::add(const Ref<FlxTimer>& timer) {
  if (!timer) return;
  timer->_slot = _timers.size();
  _timers.push_back(timer);
}

void FlxTimerManager::remove(const Ref<FlxTimer>& timer) {
  if (!timer) return;
  size_t at = timer->_slot;
  // The list is open to all: a slot it no longer matches is searched for.
  if (at >= _timers.size() || _timers[at] != timer) {
    auto it = std::find(_timers.begin(), _timers.end(), timer);
    if (it == _timers.end()) return;
    at = static_cast<size_t>(it - _timers.begin());
  }
  if (at + 1 != _timers.size()) {
    _timers[at] = std::move(_timers.back());
    _timers[at]->_slot = at;
  }
  _timers.pop_back();
}

void FlxTimerManager::update(double elapsed) {
  // Callbacks run only after every timer advanced; each timer is called back
  // at most once per step, however many periods passed.
  std::vector<std::pair<Ref<FlxTimer>, uint32_t>> looped;
  for (size_t i = 0; i < _timers.size(); ++i) {
    FlxTimer* timer = _timers[i].get();
    if (!timer->active || timer->finished || timer->time < 0) continue;
    int32_t before = timer->get_elapsedLoops();
    timer->update(elapsed);
    if (timer->get_elapsedLoops() != before) looped.emplace_back(_timers[i], timer->_cancels);
  }
  for (auto& [timer, cancels] : looped) {
    // A timer another callback cancelled meanwhile is not called back.
    if (timer->_cancels != cancels) continue;
    timer->onLoopFinished();
  }
}

void FlxTimerManager::clear() {
  std::vector<Ref<FlxTimer>> dropped = std::exchange(_timers, {});
  for (auto& timer : dropped) {
    timer->_inManager = false;
    timer->active = false;
  }
}

void FlxTimerManager::completeAll() {
  std::vector<Ref<FlxTimer>> counted;
  for (auto& timer : _timers)
    if (timer->loops > 0 && timer->active) counted.push_back(timer);
  for (auto& timer : counted) {
    while (!timer->finished) {
      int32_t before = timer->_loopsCounter;
      timer->update(timer->get_timeLeft());
      timer->onLoopFinished();
      // A callback that restarted its timer began a new run: leave that one running.
      if (timer->_loopsCounter <= before) break;
    }
  }
}

void FlxTimerManager::destroy() {
  _timers.clear();
  if (FlxG::signals && _clearListener) FlxG::signals->preStateSwitch.remove(_clearListener);
  _clearListener = nullptr;
  FlxBasic::destroy();
}

void FlxTimerManager::rt_forEach(Callable function) {
  forEach([&](FlxTimer* timer) { function(Ref<FlxTimer>(timer)); });
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxTimerManager, "flixel.util.FlxTimerManager") {
  c.constructor<>();
  c.field("_timers", &FlxTimerManager::_timers);
  c.method("add", &FlxTimerManager::add);
  c.method("remove", &FlxTimerManager::remove);
  c.method("update", &FlxTimerManager::update);
  c.method("clear", &FlxTimerManager::clear);
  c.method("completeAll", &FlxTimerManager::completeAll);
  c.method("forEach", &FlxTimerManager::rt_forEach);
  c.method("destroy", &FlxTimerManager::destroy);
}
