/*
 * Both axes go through the same curve formula with scale as the parameter, after the base has
 * moved scale on. Even steps of scale need not cover even distances along the curve.
 */
#include "engine/tweens/motion/CubicMotion.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::motion {

CubicMotion* CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                    double toX, double toY, double tweenDuration) {
  x = _fromX = fromX;
  y = _fromY = fromY;
  _aX = aX;
  _aY = aY;
  _bX = bX;
  _bY = bY;
  _toX = toX;
  _toY = toY;
  duration = tweenDuration;
  start();
  return this;
}

namespace {
// The curve multiplied out into powers of t: t = 0 gives from and t = 1 gives to. With from 0,
// both controls 10 and to 0, t = 0.5 gives 0 - 7.5 + 15 = 7.5, so the curve need not reach its
// controls.
double cubicAt(double t, double from, double a, double b, double to) {
  return t * t * t * (to + 3 * (a - b) - from) + 3 * t * t * (from - 2 * a + b) + 3 * t * (a - from) + from;
}
}  // namespace

void CubicMotion::update(double elapsed) {
  Motion::update(elapsed);
  x = cubicAt(scale, _fromX, _aX, _bX, _toX);
  y = cubicAt(scale, _fromY, _aY, _bY, _toY);
  // Comes last so that postUpdate finds the position just computed.
  if (finished) postUpdate();
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::CubicMotion, "flixel.tweens.motion.CubicMotion") {
  using M = flixel::tweens::motion::CubicMotion;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("_fromX", &M::_fromX);
  c.field("_fromY", &M::_fromY);
  c.field("_toX", &M::_toX);
  c.field("_toY", &M::_toY);
  c.field("_aX", &M::_aX);
  c.field("_aY", &M::_aY);
  c.field("_bX", &M::_bX);
  c.field("_bY", &M::_bY);
  c.method("setMotion", &M::setMotion);
}
