/*
 * Setting up places the point on the circle and starts the run. Each update lets the base move
 * scale on, then takes the angle as the start plus a share of the full turn, and x and y from that
 * angle.
 */
#include "engine/tweens/motion/CircularMotion.h"

#include <cmath>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::motion {

namespace {
constexpr double PI = 3.141592653589793;
}

CircularMotion* CircularMotion::setMotion(double centerX, double centerY, double radius, double angleDegrees,
                                          bool clockwise, double timeOrSpeed, bool byDuration) {
  _centerX = centerX;
  _centerY = centerY;
  _radius = radius;
  // The sign flips because screen y grows downward: 90 becomes -PI/2, whose sine of -1 puts y one
  // radius above the centre.
  angle = _angleStart = angleDegrees * PI / -180;
  x = _centerX + std::cos(angle) * _radius;
  y = _centerY + std::sin(angle) * _radius;
  // A signed sweep added to the start, not an end angle; with y downward, a growing angle runs
  // clockwise.
  _angleFinish = clockwise ? 2 * PI : -2 * PI;
  // A radius of 50 at speed 100 takes 314.16 / 100, about 3.14 seconds.
  duration = byDuration ? timeOrSpeed : 2 * PI * radius / timeOrSpeed;
  start();
  return this;
}

void CircularMotion::update(double elapsed) {
  Motion::update(elapsed);
  angle = _angleStart + _angleFinish * scale;
  x = _centerX + std::cos(angle) * _radius;
  y = _centerY + std::sin(angle) * _radius;
  if (finished) postUpdate();
}

double CircularMotion::get_circumference() const { return 2 * PI * _radius; }

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::CircularMotion, "flixel.tweens.motion.CircularMotion") {
  using M = flixel::tweens::motion::CircularMotion;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("angle", &M::angle);
  c.property("circumference", &M::get_circumference);
  c.field("_centerX", &M::_centerX);
  c.field("_centerY", &M::_centerY);
  c.field("_radius", &M::_radius);
  c.field("_angleStart", &M::_angleStart);
  c.field("_angleFinish", &M::_angleFinish);
  c.method("setMotion", &M::setMotion, {Value(true)});
}
