#pragma once
// A gamepad input by model-independent ID, on all gamepads, the first active
// one or one slot. It keeps its own input and moves it at every evaluation
// of its action, so its "just" states follow the action's evaluations.

#include <string>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxActionInputDigitalGamepad : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalGamepad, FlxActionInputDigital)
 public:
  FlxActionInputDigitalGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE);

  void update() override;
  bool check(FlxAction* action) override;
  std::string toString() const;

  platform::rt::Ref<flixel::input::FlxInput<int32_t>> input;
};

}  // namespace flixel::input::actions
