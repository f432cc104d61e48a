#pragma once
// Angle conversions and the angle from a sprite or object to another sprite,
// a point or a touch, all from atan2(dy, dx): 0 along +x, growing toward +y
// (down on screen). Radians unless `asDegrees` is set.
//
// The sprite operations are templates over the sprite type (`x`, `y`,
// `origin`); the object operations call the object's `getScreenPosition()`,
// which gives a pooled point that goes straight back.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Reflect.h"

namespace flixel::math {

class FlxAngle : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxAngle, platform::rt::Object)
 public:
  static double get_TO_DEG() { return 180 / std::numbers::pi; }
  static double get_TO_RAD() { return std::numbers::pi / 180; }

  static double asDegrees(double radians) { return get_TO_DEG() * radians; }
  static double asRadians(double degrees) { return get_TO_RAD() * degrees; }
  // Into -180..180, both ends kept.
  static double wrapAngle(double angle);
  // The angle of a facing (direction flags): right 0, down 90, left 180,
  // up -90, the four diagonals between; any other value 0.
  static double angleFromFacing(int32_t facing, bool asDegrees = false);
  // (cos, sin) of `angle` degrees times radius, into `point` or a new pooled one.
  static platform::rt::Ref<FlxPoint> getCartesianCoords(double radius, double angle,
                                                        platform::rt::Ref<FlxPoint> point = nullptr);
  // x = the radius, y = the angle in degrees, into `point` or a new pooled one.
  static platform::rt::Ref<FlxPoint> getPolarCoords(double x, double y, platform::rt::Ref<FlxPoint> point = nullptr);

  template <class A, class B>
  static double angleBetween(const A& first, const B& second, bool asDegrees = false) {
    double dx = FlxMath::pivotX(second) - FlxMath::pivotX(first);
    double dy = FlxMath::pivotY(second) - FlxMath::pivotY(first);
    return fromDelta(dx, dy, asDegrees);
  }
  template <class S>
  static double angleBetweenPoint(const S& sprite, const platform::rt::Ref<FlxPoint>& target, bool asDegrees = false) {
    double dx = target->x - FlxMath::pivotX(sprite), dy = target->y - FlxMath::pivotY(sprite);
    target->putWeak();
    return fromDelta(dx, dy, asDegrees);
  }
  // From the object's screen position to the mouse's; no object (or no mouse) gives 0.
  template <class O>
  static double angleBetweenMouse(const O& object, bool asDegrees = false) {
    const auto* m = FlxMath::mouse();
    if (!object || !m) return 0;
    return angleToScreen(object, m->screenX, m->screenY, asDegrees);
  }
  // From the object's screen position to the touch's.
  template <class O, class T>
  static double angleBetweenTouch(const O& object, const T& touch, bool asDegrees = false) {
    return angleToScreen(object, touch->screenX, touch->screenY, asDegrees);
  }
  // From the object's screen position to (screenX, screenY); the pointer
  // forms (mouse, touch) are built on it. No object gives 0.
  template <class O>
  static double angleToScreen(const O& object, double screenX, double screenY, bool asDegrees = false) {
    if (!object) return 0;
    platform::rt::Ref<FlxPoint> p = object->getScreenPosition();
    double dx = screenX - p->x, dy = screenY - p->y;
    p->put();
    return fromDelta(dx, dy, asDegrees);
  }

  static double fromDelta(double dx, double dy, bool asDegrees) {
    double angle = std::atan2(dy, dx);
    return asDegrees ? FlxAngle::asDegrees(angle) : angle;
  }
};

}  // namespace flixel::math
