#pragma once
// The base of every tween. Here only the global manager new tweens join;
// the clock, easing and callbacks come with the tween layer.

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"

namespace flixel::tweens {

class FlxTweenManager;

class FlxTween : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxTween, flixel::util::IFlxDestroyable)
 public:
  // Installed by the plug-in front end at start-up.
  static platform::rt::Ref<FlxTweenManager> globalManager;

  void destroy() override {}
};

}  // namespace flixel::tweens
