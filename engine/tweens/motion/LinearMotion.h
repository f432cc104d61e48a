#pragma once
// A straight line from one point to another, in a time or at a speed.

#include "engine/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class LinearMotion : public Motion {
  RT_DECLARE_CLASS(LinearMotion, Motion)
 public:
  explicit LinearMotion(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : Motion(std::move(options), std::move(manager)) {}

  // By speed the duration is the length over the speed.
  LinearMotion* setMotion(double fromX, double fromY, double toX, double toY, double timeOrSpeed,
                          bool byDuration = true);
  void update(double elapsed) override;
  // Computed once and cached.
  double get_distance();

  double _fromX = 0;
  double _fromY = 0;
  double _moveX = 0;
  double _moveY = 0;
  double _distance = -1;
};

}  // namespace flixel::tweens::motion
