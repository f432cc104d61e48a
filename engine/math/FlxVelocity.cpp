#include "engine/math/FlxVelocity.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

platform::rt::Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
  double r = FlxAngle::asRadians(angle);
  return FlxPoint::get(std::cos(r) * speed, std::sin(r) * speed);
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxVelocity, "flixel.math.FlxVelocity") {
  c.staticMethod("computeVelocity", &FlxVelocity::computeVelocity);
  c.staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle);
}
