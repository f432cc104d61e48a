#pragma once
// Velocity helpers: the per-frame step of one velocity component, and
// steering an object toward a target through its velocity or acceleration.
//
// The steering operations are templates over the object types. A source has
// `velocity`, `acceleration` and `maxVelocity` points (written through their
// setters, never replaced) and, as a sprite, a pivot (position plus `origin`)
// and `getScreenPosition()`; a touch has `screenX` and `screenY`.

#include <cmath>
#include <cstdint>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflect.h"

namespace flixel::math {

class FlxVelocity : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxVelocity, platform::rt::Object)
 public:
  // Acceleration wins over drag; drag never carries the velocity across 0;
  // a max of 0 means no limit.
  static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
      velocity += acceleration * elapsed;
    } else if (drag != 0) {
      double d = drag * elapsed;
      if (velocity - d > 0) velocity -= d;
      else if (velocity + d < 0) velocity += d;
      else velocity = 0;
    }
    if (velocity != 0 && max != 0) {
      if (velocity > max) velocity = max;
      else if (velocity < -max) velocity = -max;
    }
    return velocity;
  }

  // A new pooled point (cos, sin) x speed for `angle` degrees.
  static platform::rt::Ref<FlxPoint> velocityFromAngle(double angle, double speed);

  template <class S>
  static platform::rt::Ref<FlxPoint> velocityFromFacing(const S& sprite, double speed) {
    double r = FlxAngle::angleFromFacing(sprite->facing);
    return FlxPoint::get(std::cos(r) * speed, std::sin(r) * speed);
  }

  template <class S, class D>
  static void moveTowardsObject(const S& source, const D& dest, double speed = 60, int32_t maxTime = 0) {
    double a = FlxAngle::angleBetween(source, dest);
    if (maxTime > 0) speed = speedFor(FlxMath::distanceBetween(source, dest), maxTime);
    setVelocity(source, a, speed);
  }

  // The target is read once for the angle and the distance, then released.
  template <class S>
  static void moveTowardsPoint(const S& source, const platform::rt::Ref<FlxPoint>& target, double speed = 60,
                               int32_t maxTime = 0) {
    double dx = target->x - FlxMath::pivotX(source), dy = target->y - FlxMath::pivotY(source);
    target->putWeak();
    if (maxTime > 0) speed = speedFor(platform::rt::toInt32(std::sqrt(dx * dx + dy * dy)), maxTime);
    setVelocity(source, std::atan2(dy, dx), speed);
  }

  // The angle from the source's screen position, the distance from its world
  // pivot, both to the touch's screen position.
  template <class S, class T>
  static void moveTowardsTouch(const S& source, const T& touch, double speed = 60, int32_t maxTime = 0) {
    double a = FlxAngle::angleBetweenTouch(source, touch);
    if (maxTime > 0) speed = speedFor(FlxMath::distanceToTouch(source, touch), maxTime);
    setVelocity(source, a, speed);
  }

  // As for a touch, with FlxG.mouse; nothing changes without a mouse.
  template <class S>
  static void moveTowardsMouse(const S& source, double speed = 60, int32_t maxTime = 0) {
    if (const auto* m = FlxMath::mouse()) moveTowardsTouch(source, m, speed, maxTime);
  }

  template <class S>
  static void accelerateFromAngle(const S& source, double radians, double acceleration, double maxSpeed,
                                  bool resetVelocity = true) {
    double s = std::sin(radians), c = std::cos(radians);
    if (resetVelocity) source->velocity->set(0, 0);
    source->acceleration->set(c * acceleration, s * acceleration);
    source->maxVelocity->set(std::fabs(c * maxSpeed), std::fabs(s * maxSpeed));
  }

  template <class S, class D>
  static void accelerateTowardsObject(const S& source, const D& dest, double acceleration, double maxSpeed) {
    accelerateFromAngle(source, FlxAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
  }

  // A weak target is released after the three points are set.
  template <class S>
  static void accelerateTowardsPoint(const S& source, const platform::rt::Ref<FlxPoint>& target,
                                     double acceleration, double maxSpeed) {
    double a = std::atan2(target->y - FlxMath::pivotY(source), target->x - FlxMath::pivotX(source));
    accelerateFromAngle(source, a, acceleration, maxSpeed, true);
    target->putWeak();
  }

  template <class S, class T>
  static void accelerateTowardsTouch(const S& source, const T& touch, double acceleration, double maxSpeed) {
    accelerateFromAngle(source, FlxAngle::angleBetweenTouch(source, touch), acceleration, maxSpeed, true);
  }

  template <class S>
  static void accelerateTowardsMouse(const S& source, double acceleration, double maxSpeed) {
    if (!FlxMath::mouse()) return;
    accelerateFromAngle(source, FlxAngle::angleBetweenMouse(source), acceleration, maxSpeed, true);
  }

  // The speed that covers `distance` in `maxTime` milliseconds, truncated.
  static double speedFor(int32_t distance, int32_t maxTime) {
    return platform::rt::toInt32(distance / (maxTime / 1000.0));
  }

 private:
  template <class S>
  static void setVelocity(const S& source, double radians, double speed) {
    source->velocity->set_x(std::cos(radians) * speed);
    source->velocity->set_y(std::sin(radians) * speed);
  }
};

}  // namespace flixel::math
