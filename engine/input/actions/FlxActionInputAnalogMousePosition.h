#pragma once
// The mouse's world position as values; moved means it changed since the
// previous evaluation.

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogMousePosition : public FlxActionInputAnalog {
  RT_DECLARE_CLASS(FlxActionInputAnalogMousePosition, FlxActionInputAnalog)
 public:
  explicit FlxActionInputAnalogMousePosition(int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS)
      : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger, axis) {}

  void update() override;
  void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
