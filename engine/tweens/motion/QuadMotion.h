#pragma once
// A quadratic Bézier curve from a start through a control point to an end.

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class QuadMotion : public Motion {
  RT_DECLARE_CLASS(QuadMotion, Motion)
 public:
  explicit QuadMotion(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  QuadMotion* setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                        double timeOrSpeed, bool byDuration = true);
  void update(double elapsed) override;
  // The arc length from the current position to the end, cached once read.
  double get_distance();

  // The arc length of one curve: the closed form, or (where the closed form
  // divides by zero, as for a control point on the line between the ends) a
  // numerical integration, so a degenerate curve still has a finite length.
  static double curveLength(double startX, double startY, double controlX, double controlY, double endX,
                            double endY);

  double _distance = -1;
  double _fromX = 0;
  double _fromY = 0;
  double _toX = 0;
  double _toY = 0;
  double _controlX = 0;
  double _controlY = 0;
};

}  // namespace flixel::tweens::motion
