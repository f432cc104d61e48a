#pragma once
// Runs along a chain of quadratic Bézier curves: start, control, end,
// control, end, ... Each curve gets a share of the time in proportion to its
// length; when the whole chain has length 0 the curves share it evenly.

#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class QuadPath : public Motion {
  RT_DECLARE_CLASS(QuadPath, Motion)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  explicit QuadPath(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  QuadPath* addPoint(double x = 0, double y = 0);
  PointRef getPoint(int32_t index);
  void updatePath();
  double getCurveLength(const PointRef& start, const PointRef& control, const PointRef& end);
  QuadPath* setMotion(double timeOrSpeed, bool byDuration = true);
  QuadPath* start() override;
  void update(double elapsed) override;
  void destroy() override;

  std::vector<PointRef> _points;
  double _distance = 0;
  int32_t _index = 0;
  int32_t _numSegs = 0;
  bool _updateCurve = true;
  std::vector<double> _curveD;
  std::vector<double> _curveT;
  PointRef _a;
  PointRef _b;
  PointRef _c;
};

}  // namespace flixel::tweens::motion
