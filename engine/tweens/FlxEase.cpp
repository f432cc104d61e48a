/*
 * Computes eased progress from linear progress with stateless formulas, most of them in three
 * forms: In starts slowly, Out ends slowly, and InOut joins the two at the midpoint. The bounce
 * and elastic curves also read the static constants, so changing one of those alters the curves at
 * once. byName finds a curve through the reflection table at the end, while of wraps a function
 * pointer directly.
 */
#include "engine/tweens/FlxEase.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

namespace flixel::tweens {

namespace {
constexpr double PI = std::numbers::pi;
// Overshoot of the back curves.
constexpr double BACK_S = 1.70158;
// One more than BACK_S, which is what makes backIn end at exactly 1; change the two together.
constexpr double BACK_S1 = 2.70158;
}  // namespace

double FlxEase::PI2 = PI / 2;
double FlxEase::EL = 2 * PI / 0.45;
// B1, B2 and B4 are the times at which bounceOut passes from one arc to the next. B3, B5 and B6
// are the centres of the later arcs, each halfway between its neighbours: 1.5 lies between 1 and
// 2, 2.25 between 2 and 2.5, and 2.625 between 2.5 and 2.75.
double FlxEase::B1 = 1 / 2.75;
double FlxEase::B2 = 2 / 2.75;
double FlxEase::B3 = 1.5 / 2.75;
double FlxEase::B4 = 2.5 / 2.75;
double FlxEase::B5 = 2.25 / 2.75;
double FlxEase::B6 = 2.625 / 2.75;
// An amplitude between 0 and 1 would push the argument of asin past 1 and turn elasticIn and
// elasticOut into NaN.
double FlxEase::ELASTIC_AMPLITUDE = 1;
double FlxEase::ELASTIC_PERIOD = 0.4;

double FlxEase::linear(double t) { return t; }
double FlxEase::quadIn(double t) { return t * t; }
double FlxEase::quadOut(double t) { return -t * (t - 2); }
// The factor 2 makes both halves meet at 0.5. For example 0.25 gives 0.125, and 0.75 gives 1 -
// 0.0625 * 2 = 0.875. The cubic and quartic forms need 4 and 8 for the same reason.
double FlxEase::quadInOut(double t) {
  if (t <= .5) return t * t * 2;
  const double u = t - 1;  // distance from the end, counted once before it is squared
  return 1 - u * u * 2;
}
double FlxEase::cubeIn(double t) { return t * t * t; }
double FlxEase::cubeOut(double t) {
  const double u = t - 1;
  return 1 + u * u * u;
}
double FlxEase::cubeInOut(double t) {
  if (t <= .5) return t * t * t * 4;
  const double u = t - 1;
  return 1 + u * u * u * 4;
}
double FlxEase::quartIn(double t) { return t * t * t * t; }
double FlxEase::quartOut(double t) {
  const double u = t - 1;
  return 1 - u * u * u * u;
}
double FlxEase::quartInOut(double t) {
  if (t <= .5) return t * t * t * t * 8;
  // Maps the second half onto -1..0: 0.75 becomes -0.5, and the result is (1 - 0.0625) / 2 + 0.5 =
  // 0.96875.
  t = t * 2 - 2;
  return (1 - t * t * t * t) / 2 + .5;
}
double FlxEase::quintIn(double t) { return t * t * t * t * t; }
double FlxEase::quintOut(double t) {
  const double u = t - 1;
  return u * u * u * u * u + 1;
}
double FlxEase::quintInOut(double t) {
  t *= 2;
  if (t < 1) return (t * t * t * t * t) / 2;
  // At the midpoint the doubled t is 1 and becomes -1 here, so the result is (-1 + 2) / 2 = 0.5,
  // where the first half ends.
  t -= 2;
  return (t * t * t * t * t + 2) / 2;
}
// Uses only the first half of smoothStepInOut, stretched to twice its width and height: at t = 1,
// u is 0.5 and the result is 2 * 0.25 * 2 = 1.
double FlxEase::smoothStepIn(double t) {
  double u = t / 2;
  return 2 * u * u * (3 - 2 * u);
}
// The second half of the same curve, stretched likewise; subtracting 1 brings its start back to 0.
double FlxEase::smoothStepOut(double t) {
  double u = t / 2 + .5;
  return 2 * u * u * (3 - 2 * u) - 1;
}
double FlxEase::smoothStepInOut(double t) { return t * t * (3 - 2 * t); }
double FlxEase::smootherStepIn(double t) {
  double u = t / 2;
  return 2 * u * u * u * (u * (6 * u - 15) + 10);
}
double FlxEase::smootherStepOut(double t) {
  double u = t / 2 + .5;
  return 2 * u * u * u * (u * (6 * u - 15) + 10) - 1;
}
double FlxEase::smootherStepInOut(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double FlxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double FlxEase::sineOut(double t) { return std::sin(PI2 * t); }
double FlxEase::sineInOut(double t) { return .5 - std::cos(PI * t) / 2; }
// An In curve is its Out curve turned by half a circle, so all the arcs stay defined in bounceOut.
double FlxEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Four parabolas of equal steepness. 7.5625 is 2.75 squared, so the first reaches 1 at B1; the
// added terms are the low points of the later arcs, such as 0.75 at t = B3.
double FlxEase::bounceOut(double t) {
  if (t < B1) return 7.5625 * t * t;
  if (t < B2) return 7.5625 * (t - B3) * (t - B3) + .75;
  if (t < B4) return 7.5625 * (t - B5) * (t - B5) + .9375;
  return 7.5625 * (t - B6) * (t - B6) + .984375;
}
double FlxEase::bounceInOut(double t) {
  return t < .5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + .5;
}
// Past 1 in either direction the root's argument is negative and the result is NaN.
double FlxEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double FlxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double FlxEase::circInOut(double t) {
  return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}
// Starts at 2^-10, about 0.001, rather than at 0, and expoOut likewise stops just short of 1.
// FlxTween::update writes the exact end scale itself.
double FlxEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double FlxEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double FlxEase::expoInOut(double t) {
  return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
// Dips below 0 until t passes BACK_S / BACK_S1, about 0.63; at 0.5 it is about -0.088.
double FlxEase::backIn(double t) { return t * t * (BACK_S1 * t - BACK_S); }
double FlxEase::backOut(double t) {
  double u = t - 1;
  return 1 - u * u * (-BACK_S1 * u - BACK_S);
}
double FlxEase::backInOut(double t) {
  double u = t * 2;
  if (u < 1) return u * u * (BACK_S1 * u - BACK_S) / 2;
  double v = u - 2;
  return (1 - v * v * (-BACK_S1 * v - BACK_S)) / 2 + .5;
}
double FlxEase::elasticIn(double t) {
  double u = t - 1;
  // Phase shift that puts a wave peak at the end of the curve. With the default constants it is
  // 0.1, a quarter period, so at t = 1 the sine is -1 and the result is 1.
  double s = ELASTIC_PERIOD / (2 * PI) * std::asin(1 / ELASTIC_AMPLITUDE);
  return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * u) * std::sin((u - s) * (2 * PI) / ELASTIC_PERIOD));
}
double FlxEase::elasticOut(double t) {
  double s = ELASTIC_PERIOD / (2 * PI) * std::asin(1 / ELASTIC_AMPLITUDE);
  return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - s) * (2 * PI) / ELASTIC_PERIOD) + 1;
}
double FlxEase::elasticInOut(double t) {
  double u = t - .5;
  // Only the period matters here, not the amplitude. At t = 0.5 the angle is minus a quarter turn,
  // so both branches give 0.5 and join.
  double w = (u - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD;
  if (t < .5) return -.5 * std::pow(2, 10 * u) * std::sin(w);
  return std::pow(2, -10 * u) * std::sin(w) * .5 + 1;
}

// The name is looked up among all registered statics, so a constant such as "PI2" is found too;
// the callable test turns it into null.
platform::rt::Callable FlxEase::byName(std::string_view name) {
  platform::rt::Value curve = platform::rt::Reflection::getStatic(static_class(), name);
  return curve.isCallable() ? curve.asCallable() : platform::rt::Callable();
}

platform::rt::Callable FlxEase::of(EaseFunction ease) { return platform::rt::Callable::function(ease); }

}  // namespace flixel::tweens

RT_REFLECT(flixel::tweens::FlxEase, "flixel.tweens.FlxEase") {
  using E = FlxEase;
  c.staticField("PI2", &E::PI2);
  c.staticField("EL", &E::EL);
  c.staticField("B1", &E::B1);
  c.staticField("B2", &E::B2);
  c.staticField("B3", &E::B3);
  c.staticField("B4", &E::B4);
  c.staticField("B5", &E::B5);
  c.staticField("B6", &E::B6);
  c.staticField("ELASTIC_AMPLITUDE", &E::ELASTIC_AMPLITUDE);
  c.staticField("ELASTIC_PERIOD", &E::ELASTIC_PERIOD);
  // The string given here is the key byName searches for, so a new curve must be registered to be
  // found by name.
  c.staticMethod("linear", &E::linear);
  c.staticMethod("quadIn", &E::quadIn);
  c.staticMethod("quadOut", &E::quadOut);
  c.staticMethod("quadInOut", &E::quadInOut);
  c.staticMethod("cubeIn", &E::cubeIn);
  c.staticMethod("cubeOut", &E::cubeOut);
  c.staticMethod("cubeInOut", &E::cubeInOut);
  c.staticMethod("quartIn", &E::quartIn);
  c.staticMethod("quartOut", &E::quartOut);
  c.staticMethod("quartInOut", &E::quartInOut);
  c.staticMethod("quintIn", &E::quintIn);
  c.staticMethod("quintOut", &E::quintOut);
  c.staticMethod("quintInOut", &E::quintInOut);
  c.staticMethod("smoothStepIn", &E::smoothStepIn);
  c.staticMethod("smoothStepOut", &E::smoothStepOut);
  c.staticMethod("smoothStepInOut", &E::smoothStepInOut);
  c.staticMethod("smootherStepIn", &E::smootherStepIn);
  c.staticMethod("smootherStepOut", &E::smootherStepOut);
  c.staticMethod("smootherStepInOut", &E::smootherStepInOut);
  c.staticMethod("sineIn", &E::sineIn);
  c.staticMethod("sineOut", &E::sineOut);
  c.staticMethod("sineInOut", &E::sineInOut);
  c.staticMethod("bounceIn", &E::bounceIn);
  c.staticMethod("bounceOut", &E::bounceOut);
  c.staticMethod("bounceInOut", &E::bounceInOut);
  c.staticMethod("circIn", &E::circIn);
  c.staticMethod("circOut", &E::circOut);
  c.staticMethod("circInOut", &E::circInOut);
  c.staticMethod("expoIn", &E::expoIn);
  c.staticMethod("expoOut", &E::expoOut);
  c.staticMethod("expoInOut", &E::expoInOut);
  c.staticMethod("backIn", &E::backIn);
  c.staticMethod("backOut", &E::backOut);
  c.staticMethod("backInOut", &E::backInOut);
  c.staticMethod("elasticIn", &E::elasticIn);
  c.staticMethod("elasticOut", &E::elasticOut);
  c.staticMethod("elasticInOut", &E::elasticInOut);
}
