#pragma once
// Produces a number between two values and hands it to a function on every
// update, the delay included (a sound fade drives its volume this way).

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class NumTween : public FlxTween {
  RT_DECLARE_CLASS(NumTween, FlxTween)
 public:
  explicit NumTween(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : FlxTween(std::move(options), std::move(manager)) {}

  NumTween* tween(double fromValue, double toValue, double duration, platform::rt::Callable tweenFunction = nullptr);
  void update(double elapsed) override;
  void destroy() override;

  double value = 0;

 private:
  platform::rt::Callable _tweenFunction;
  double _start = 0;
  double _range = 0;
};

}  // namespace flixel::tweens::misc
