#pragma once
// A gamepad's trigger, pointer axis, stick or d-pad as values.

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogGamepad : public FlxActionInputAnalog {
  RT_DECLARE_CLASS(FlxActionInputAnalogGamepad, FlxActionInputAnalog)
 public:
  FlxActionInputAnalogGamepad(int32_t inputID, int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS,
                              int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE)
      : FlxActionInputAnalog(FlxInputDevice::GAMEPAD, inputID, trigger, axis, deviceID) {}

  void update() override;
};

}  // namespace flixel::input::actions
