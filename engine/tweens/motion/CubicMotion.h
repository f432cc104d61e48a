#pragma once
// A cubic Bézier curve through two control points; always set up by duration.

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class CubicMotion : public Motion {
  RT_DECLARE_CLASS(CubicMotion, Motion)
 public:
  explicit CubicMotion(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  CubicMotion* setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                         double toY, double duration);
  void update(double elapsed) override;

  double _fromX = 0;
  double _fromY = 0;
  double _toX = 0;
  double _toY = 0;
  double _aX = 0;
  double _aY = 0;
  double _bX = 0;
  double _bY = 0;
};

}  // namespace flixel::tweens::motion
