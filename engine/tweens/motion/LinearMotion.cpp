/*
 * Setting up stores the start and the signed way to go on each axis. Each update places the point
 * at the share scale of that way, then decides whether the run is over.
 */
#include "engine/tweens/motion/LinearMotion.h"

#include <cmath>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::motion {

LinearMotion* LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double timeOrSpeed,
                                      bool byDuration) {
  // Marks the cached length as stale, so that get_distance measures the new line when the tween is
  // set up again.
  _distance = -1;
  x = _fromX = fromX;
  y = _fromY = fromY;
  _moveX = toX - fromX;
  _moveY = toY - fromY;
  // A way of 30 by 40 is 50 long, which takes 0.5 seconds at speed 100.
  duration = byDuration ? timeOrSpeed : get_distance() / timeOrSpeed;
  start();
  return this;
}

double LinearMotion::get_distance() {
  if (_distance >= 0) return _distance;
  return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

void LinearMotion::update(double elapsed) {
  Motion::update(elapsed);
  x = _fromX + _moveX * scale;
  y = _fromY + _moveY * scale;
  // The time check matters: a line of no length sits on its end from the first step, and this test
  // would otherwise finish it at once.
  if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) finished = true;
  if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::LinearMotion, "flixel.tweens.motion.LinearMotion") {
  using M = flixel::tweens::motion::LinearMotion;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.property("distance", &M::get_distance);
  c.field("_fromX", &M::_fromX);
  c.field("_fromY", &M::_fromY);
  c.field("_moveX", &M::_moveX);
  c.field("_moveY", &M::_moveY);
  c.field("_distance", &M::_distance);
  c.method("setMotion", &M::setMotion, {Value(true)});
}
