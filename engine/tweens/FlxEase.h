#pragma once
// The easing curves: each maps a tween's linear progress to an eased one.
// Nothing is clamped, so inputs outside 0..1 follow the same formulas. The
// constants are plain statics the curves read at every call.

#include <string_view>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::tweens {

using EaseFunction = double (*)(double);

class FlxEase : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxEase, platform::rt::Object)
 public:
  FlxEase() = delete;

  static double PI2;
  static double EL;
  static double B1;
  static double B2;
  static double B3;
  static double B4;
  static double B5;
  static double B6;
  static double ELASTIC_AMPLITUDE;
  static double ELASTIC_PERIOD;

  static double linear(double t);
  static double quadIn(double t);
  static double quadOut(double t);
  static double quadInOut(double t);
  static double cubeIn(double t);
  static double cubeOut(double t);
  static double cubeInOut(double t);
  static double quartIn(double t);
  static double quartOut(double t);
  static double quartInOut(double t);
  static double quintIn(double t);
  static double quintOut(double t);
  static double quintInOut(double t);
  static double smoothStepIn(double t);
  static double smoothStepOut(double t);
  static double smoothStepInOut(double t);
  static double smootherStepIn(double t);
  static double smootherStepOut(double t);
  static double smootherStepInOut(double t);
  static double sineIn(double t);
  static double sineOut(double t);
  static double sineInOut(double t);
  static double bounceIn(double t);
  static double bounceOut(double t);
  static double bounceInOut(double t);
  static double circIn(double t);
  static double circOut(double t);
  static double circInOut(double t);
  static double expoIn(double t);
  static double expoOut(double t);
  static double expoInOut(double t);
  static double backIn(double t);
  static double backOut(double t);
  static double backInOut(double t);
  static double elasticIn(double t);
  static double elasticOut(double t);
  static double elasticInOut(double t);

  // The curve of that name as a function value (what tween options hold);
  // null for a name that is no curve.
  static platform::rt::Callable byName(std::string_view name);
  // A function value for any curve, named or not.
  static platform::rt::Callable of(EaseFunction ease);
};

}  // namespace flixel::tweens
