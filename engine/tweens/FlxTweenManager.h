#pragma once
// The plug-in that advances tweens once per step and clears them on every
// state switch. It holds no tweens until the tween layer fills it in.

#include "engine/core/FlxBasic.h"
#include "platform/runtime/Callable.h"

namespace flixel::tweens {

class FlxTweenManager : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FlxTweenManager, flixel::FlxBasic)
 public:
  FlxTweenManager() = default;
  void constructed() override;

  void update(double elapsed) override;
  // Deactivates and destroys every tween; runs on every state switch.
  void clear();
  void destroy() override;

 private:
  platform::rt::Callable _clearListener;
};

}  // namespace flixel::tweens
