/*
 * Wraps angles, turns facings into angles and converts between polar and cartesian coordinates,
 * then registers these and the header's templates for scripts. Angles are handled in degrees here;
 * radians appear only around the trigonometric calls and as the default result of
 * angleFromFacing().
 */
#include "engine/math/FlxAngle.h"

#include "engine/core/FlxSprite.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/util/FlxDirectionFlags.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

using flixel::util::FlxDirectionFlags;
using platform::rt::Ref;

// Takes off or adds one whole turn at a time: 540 becomes 180 and -190 becomes 170.
double FlxAngle::wrapAngle(double angle) {
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  return angle;
}

double FlxAngle::angleFromFacing(int32_t facing, bool asDegrees) {
  double degrees;
  switch (facing) {
    case FlxDirectionFlags::LEFT: degrees = 180; break;
    case FlxDirectionFlags::RIGHT: degrees = 0; break;
    case FlxDirectionFlags::UP: degrees = -90; break;
    case FlxDirectionFlags::DOWN: degrees = 90; break;
    case FlxDirectionFlags::UP | FlxDirectionFlags::LEFT: degrees = -135; break;
    case FlxDirectionFlags::UP | FlxDirectionFlags::RIGHT: degrees = -45; break;
    case FlxDirectionFlags::DOWN | FlxDirectionFlags::LEFT: degrees = 135; break;
    case FlxDirectionFlags::DOWN | FlxDirectionFlags::RIGHT: degrees = 45; break;
    // The cases match the whole flag value, so no flag at all, or opposite flags such as LEFT with
    // RIGHT, end up here.
    default: degrees = 0; break;
  }
  return asDegrees ? degrees : asRadians(degrees);
}

Ref<FlxPoint> FlxAngle::getCartesianCoords(double radius, double angle, Ref<FlxPoint> point) {
  if (!point) point = FlxPoint::get();
  double r = asRadians(angle);
  // The setters are virtual, so a FlxCallbackPoint reports twice, the first time with the new x
  // and the old y.
  point->set_x(std::cos(r) * radius);
  point->set_y(std::sin(r) * radius);
  return point;
}

// (3, 4) gives radius 5 and about 53.13 degrees; (0, 0) gives 0 and 0. The inputs are copies, so
// `point` may be the very point they were read from.
Ref<FlxPoint> FlxAngle::getPolarCoords(double x, double y, Ref<FlxPoint> point) {
  if (!point) point = FlxPoint::get();
  point->set_x(std::sqrt(x * x + y * y));
  point->set_y(asDegrees(std::atan2(y, x)));
  return point;
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxAngle, "flixel.math.FlxAngle") {
  c.staticProperty("TO_DEG", &FlxAngle::get_TO_DEG);
  c.staticProperty("TO_RAD", &FlxAngle::get_TO_RAD);
  c.staticMethod("get_TO_DEG", &FlxAngle::get_TO_DEG);
  c.staticMethod("get_TO_RAD", &FlxAngle::get_TO_RAD);
  c.staticMethod("asDegrees", &FlxAngle::asDegrees);
  c.staticMethod("asRadians", &FlxAngle::asRadians);
  c.staticMethod("wrapAngle", &FlxAngle::wrapAngle);
  c.staticMethod("angleFromFacing", &FlxAngle::angleFromFacing, {false});
  c.staticMethod("getCartesianCoords", &FlxAngle::getCartesianCoords);
  c.staticMethod("getPolarCoords", &FlxAngle::getPolarCoords);
  // Scripts reach the sprite forms with sprites.
  using SpriteRef = platform::rt::Ref<flixel::FlxSprite>;
  // A template has no address until its types are fixed, so each one is registered for one
  // concrete choice.
  c.staticMethod("angleBetween", &FlxAngle::angleBetween<SpriteRef, SpriteRef>, {false});
  c.staticMethod("angleBetweenPoint", &FlxAngle::angleBetweenPoint<SpriteRef>, {false});
  using ObjectRef = platform::rt::Ref<flixel::FlxObject>;
  using TouchRef = platform::rt::Ref<flixel::input::touch::FlxTouch>;
  c.staticMethod("angleBetweenMouse", &FlxAngle::angleBetweenMouse<ObjectRef>, {false});
  c.staticMethod("angleBetweenTouch", &FlxAngle::angleBetweenTouch<ObjectRef, TouchRef>, {false});
}
