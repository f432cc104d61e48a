#pragma once
// A point that calls a function after each change of a coordinate; never
// pooled. The sprite group keeps its offset, origin, scale and scroll factor
// in these so that a change reaches every member.

#include "engine/math/FlxPoint.h"
#include "platform/runtime/Callable.h"

namespace flixel::math {

class FlxCallbackPoint : public FlxPoint {
  RT_DECLARE_CLASS(FlxCallbackPoint, FlxPoint)
 public:
  // With only an x callback, it serves for y and for both as well.
  explicit FlxCallbackPoint(platform::rt::Callable setXCallback, platform::rt::Callable setYCallback = nullptr,
                            platform::rt::Callable setXYCallback = nullptr);

  FlxPoint* set(double xa = 0, double ya = 0) override;
  double set_x(double value) override;
  double set_y(double value) override;
  void destroy() override;
  // A callback point stays out of the pool.
  void put() override {}

  platform::rt::Callable _setXCallback;
  platform::rt::Callable _setYCallback;
  platform::rt::Callable _setXYCallback;
};

}  // namespace flixel::math
