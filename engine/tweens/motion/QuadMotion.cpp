/*
 * Moves along a single quadratic Bézier curve. setMotion stores the three points, works out the
 * duration and starts the tween; update then turns the eased `scale` into `x` and `y`. The curve's
 * length is needed at the start only when the caller gives a speed in place of a duration.
 */
#include "engine/tweens/motion/QuadMotion.h"

#include <cmath>

#include "engine/math/FlxPoint.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::motion {

using flixel::math::FlxPoint;

QuadMotion* QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                  double toY, double timeOrSpeed, bool byDuration) {
  // A negative length means "not measured yet"; without this reset get_distance would return the
  // length of the previous curve.
  _distance = -1;
  // `x` and `y` must hold the start before get_distance runs, because it measures from them and
  // not from `_fromX`, `_fromY`.
  x = _fromX = fromX;
  y = _fromY = fromY;
  _controlX = controlX;
  _controlY = controlY;
  _toX = toX;
  _toY = toY;
  duration = byDuration ? timeOrSpeed : get_distance() / timeOrSpeed;
  start();
  return this;
}

void QuadMotion::update(double elapsed) {
  // The base puts the object on the position of the previous update, since the new one is computed
  // below. That is why the finishing update calls postUpdate once more: the object then lands on
  // the end of the curve.
  Motion::update(elapsed);
  double t = scale, u = 1 - t;
  // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  x = u * u * _fromX + 2 * u * t * _controlX + t * t * _toX;
  y = u * u * _fromY + 2 * u * t * _controlY + t * t * _toY;
  if (finished) postUpdate();
}

double QuadMotion::get_distance() {
  if (_distance >= 0) return _distance;
  return _distance = curveLength(x, y, _controlX, _controlY, _toX, _toY);
}

namespace {

// Simpson's rule over the speed |B'(t)| = |2·a·t + b|.
double integratedLength(double ax, double ay, double bx, double by) {
  constexpr int steps = 64;
  auto speedAt = [&](double t) { return std::hypot(2 * ax * t + bx, 2 * ay * t + by); };
  double sum = speedAt(0) + speedAt(1);
  for (int i = 1; i < steps; ++i) sum += speedAt(static_cast<double>(i) / steps) * (i % 2 ? 4 : 2);
  return sum / (3.0 * steps);
}

}  // namespace

double QuadMotion::curveLength(double startX, double startY, double controlX, double controlY, double endX,
                               double endY) {
  // With these two vectors the curve is a·t² + b·t + start, and the squared speed is A·t² + B·t +
  // C for the sums below.
  auto a = FlxPoint::get(startX - 2 * controlX + endX, startY - 2 * controlY + endY);
  auto b = FlxPoint::get(2 * controlX - 2 * startX, 2 * controlY - 2 * startY);
  double ax = a->x, ay = a->y, bx = b->x, by = b->y;
  a->put();
  b->put();
  double A = 4 * (ax * ax + ay * ay);
  double B = 4 * (ax * bx + ay * by);
  double C = bx * bx + by * by;
  double S = 2 * std::sqrt(A + B + C);
  double A2 = std::sqrt(A);
  double A32 = 2 * A * A2;
  double C2 = 2 * std::sqrt(C);
  double BA = B / A2;
  double length = (A32 * S + A2 * B * (S - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) /
                  (4 * A32);
  // A control point halfway between the ends makes `a` zero, so B / A2 is 0 / 0 and the result is
  // not a number. For (0,0), (5,0), (10,0) the integration sees a constant speed of 10 and returns
  // 10.
  if (std::isfinite(length) && length >= 0) return length;
  return integratedLength(ax, ay, bx, by);
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::QuadMotion, "flixel.tweens.motion.QuadMotion") {
  using M = flixel::tweens::motion::QuadMotion;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.property("distance", &M::get_distance);
  c.field("_distance", &M::_distance);
  c.field("_fromX", &M::_fromX);
  c.field("_fromY", &M::_fromY);
  c.field("_toX", &M::_toX);
  c.field("_toY", &M::_toY);
  c.field("_controlX", &M::_controlX);
  c.field("_controlY", &M::_controlY);
  c.method("setMotion", &M::setMotion, {Value(true)});
}
