#pragma once
// One full turn around a circle, starting at an angle in degrees (positive
// above the centre on screen), clockwise or not.

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class CircularMotion : public Motion {
  RT_DECLARE_CLASS(CircularMotion, Motion)
 public:
  explicit CircularMotion(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  CircularMotion* setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                            double timeOrSpeed, bool byDuration = true);
  void update(double elapsed) override;
  double get_circumference() const;

  // Radians.
  double angle = 0;
  double _centerX = 0;
  double _centerY = 0;
  double _radius = 0;
  double _angleStart = 0;
  double _angleFinish = 0;
};

}  // namespace flixel::tweens::motion
