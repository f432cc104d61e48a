/*
 * Turns an angle into the index of the nearest pre-rendered rotation and sends that index to the
 * controller, which shows it on the sprite.
 */
#include "engine/graphics/animation/FlxPrerotatedAnimation.h"

#include <cmath>

#include "engine/graphics/animation/FlxAnimationController.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"

namespace flixel::animation {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

FlxPrerotatedAnimation::FlxPrerotatedAnimation(FlxAnimationController* parentController, double bakedStep)
    : FlxBaseAnimation(parentController, PREROTATED) {
  angle = 0;
  baked = bakedStep;
  // Frames in a full turn, rounded: a step of 22.5 gives 16. A step of 0 divides to infinity and
  // is stored as 0 rotations, which set_angle checks before it divides.
  double count = std::floor(360 / bakedStep + 0.5);
  rotations = std::isfinite(count) ? toInt32(count) : 0;
}

double FlxPrerotatedAnimation::set_angle(double value) {
  if (std::isnan(value)) throw platform::rt::Error("angle must not be NaN");
  if (rotations > 0 && std::isfinite(value)) {
    // With a step of 22.5 and 16 rotations, -10 becomes 350, which rounds to step 16; imod wraps
    // that to index 0, the upright frame, instead of running past the last one.
    double h = std::floor(platform::rt::fmod(value, 360));
    if (h < 0) h += 360;
    int32_t i = platform::rt::imod(toInt32(std::floor(h / baked + 0.5)), rotations);
    if (i != curIndex) set_curIndex(i);
  }
  angle = value;
  return value;
}

int32_t FlxPrerotatedAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  if (FlxAnimationController* owner = parent.get()) owner->set_frameIndex(value);
  return value;
}

Ref<FlxBaseAnimation> FlxPrerotatedAnimation::clone(FlxAnimationController* newParent) {
  return make<FlxPrerotatedAnimation>(newParent, baked);
}

}  // namespace flixel::animation

RT_REFLECT(flixel::animation::FlxPrerotatedAnimation, "flixel.animation.FlxPrerotatedAnimation") {
  c.constant("PREROTATED", platform::rt::Value(FlxPrerotatedAnimation::PREROTATED));
  c.field("rotations", &FlxPrerotatedAnimation::rotations);
  c.field("baked", &FlxPrerotatedAnimation::baked);
  c.property("angle", &FlxPrerotatedAnimation::get_angle, &FlxPrerotatedAnimation::set_angle,
             &FlxPrerotatedAnimation::angle);
}
