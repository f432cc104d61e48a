#pragma once
// No time base: maps the sprite's angle to one of its pre-rendered rotation
// frames. It shows its frames through its controller whether or not it is
// the controller's current animation (it never is).

#include <cstdint>

#include "engine/graphics/animation/FlxBaseAnimation.h"

namespace flixel::animation {

class FlxPrerotatedAnimation : public FlxBaseAnimation {
  RT_DECLARE_CLASS(FlxPrerotatedAnimation, FlxBaseAnimation)
 public:
  static constexpr const char* PREROTATED = "prerotated_animation";

  FlxPrerotatedAnimation(FlxAnimationController* parent, double baked);

  double get_angle() const { return angle; }
  // Throws "angle must not be NaN". With no rotations at all (a step of 0
  // or above 720 degrees) the index stays as it is.
  double set_angle(double value);
  int32_t set_curIndex(int32_t value) override;
  platform::rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;

  int32_t rotations = 0;
  double baked = 0;
  double angle = 0;
};

}  // namespace flixel::animation
