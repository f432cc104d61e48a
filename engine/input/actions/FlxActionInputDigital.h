#pragma once
// The base of the bindings of digital actions.

#include "engine/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

class FlxActionInputDigital : public FlxActionInput {
  RT_DECLARE_CLASS(FlxActionInputDigital, FlxActionInput)
 public:
  FlxActionInputDigital(FlxInputDevice device, int32_t inputID, int32_t trigger,
                        int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE)
      : FlxActionInput(FlxInputType::DIGITAL, device, inputID, trigger, deviceID) {}
};

}  // namespace flixel::input::actions
