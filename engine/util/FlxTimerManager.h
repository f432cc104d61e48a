#pragma once
// The plug-in that advances running timers once per step and empties itself
// on every state switch.

#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Callable.h"

namespace flixel::util {

class FlxTimerManager : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FlxTimerManager, flixel::FlxBasic)
 public:
  FlxTimerManager() = default;
  void constructed() override;

  void add(const platform::rt::Ref<FlxTimer>& timer);
  // Swaps the last timer into the slot; order is not kept.
  void remove(const platform::rt::Ref<FlxTimer>& timer);
  void update(double elapsed) override;
  // Drops every timer; each dropped timer is stopped and may be started again.
  void clear();
  // Ends every counted, active timer at once, one callback per remaining period.
  void completeAll();
  template <class F>
  void forEach(F&& function) {
    for (size_t i = 0; i < _timers.size(); ++i) {
      platform::rt::Ref<FlxTimer> timer = _timers[i];
      function(timer.get());
    }
  }
  void destroy() override;

  std::vector<platform::rt::Ref<FlxTimer>> _timers;

 private:
  void rt_forEach(platform::rt::Callable function);

  platform::rt::Callable _clearListener;
};

}  // namespace flixel::util
