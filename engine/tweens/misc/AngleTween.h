#pragma once
// Produces an angle in degrees and, given a sprite, turns it (wrapped into
// one turn with the sign of the angle); the tween's own angle is not wrapped.

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class AngleTween : public FlxTween {
  RT_DECLARE_CLASS(AngleTween, FlxTween)
 public:
  explicit AngleTween(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : FlxTween(std::move(options), std::move(manager)) {}

  AngleTween* tween(double fromAngle, double toAngle, double duration, platform::rt::Ref<FlxSprite> sprite = nullptr);
  void update(double elapsed) override;
  void destroy() override;
  bool isTweenOf(const platform::rt::Value& object, const std::string* field) override;

  double angle = 0;
  platform::rt::Ref<FlxSprite> sprite;

 private:
  double _start = 0;
  double _range = 0;
};

}  // namespace flixel::tweens::misc
