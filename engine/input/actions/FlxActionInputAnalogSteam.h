#pragma once
// An analog action of a Steam controller. No Steam controller is ever
// connected here: its values stay 0 and it never moves.

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogSteam : public FlxActionInputAnalog {
  RT_DECLARE_CLASS(FlxActionInputAnalogSteam, FlxActionInputAnalog)
 public:
  // Note the default device: every controller, not the first active one.
  FlxActionInputAnalogSteam(int32_t actionHandle, int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS,
                            int32_t deviceID = FlxInputDeviceID::ALL)
      : FlxActionInputAnalog(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, axis, deviceID) {}
};

}  // namespace flixel::input::actions
