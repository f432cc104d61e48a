#pragma once
// Runs along the straight segments between consecutive points; each segment
// gets a share of the time in proportion to its length. A segment of length
// 0 is passed in no time, and a path whose whole length is 0 shares its time
// evenly between the points.

#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class LinearPath : public Motion {
  RT_DECLARE_CLASS(LinearPath, Motion)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  explicit LinearPath(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  LinearPath* addPoint(double x = 0, double y = 0);
  // Wraps any index into the list, negative ones included.
  PointRef getPoint(int32_t index);
  void updatePath();
  LinearPath* setMotion(double timeOrSpeed, bool byDuration = true);
  LinearPath* start() override;
  void update(double elapsed) override;
  void destroy() override;

  double distance = 0;
  std::vector<PointRef> points;
  std::vector<double> _pointD{0};
  std::vector<double> _pointT{0};
  int32_t _index = 0;
  PointRef _last;
  PointRef _prevPoint;
  PointRef _nextPoint;

 private:
  double shareAt(int32_t i) const;
};

}  // namespace flixel::tweens::motion
