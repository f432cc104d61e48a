#pragma once
// Stick movement states of a gamepad for one input state: a stick axis has
// the state of its own button, pressed while the reading is beyond the dead
// zone. justMoved.LEFT_STICK holds when the stick leaves the dead zone on
// one axis while the other rests, or on both at once.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogStateList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadAnalogStateList, platform::rt::Object)
 public:
  FlxGamepadAnalogStateList(int32_t status = 0, FlxGamepad* gamepad = nullptr) : gamepad(gamepad), status(status) {}

  bool checkRaw(int32_t rawID, int32_t state) const;
  bool checkX(int32_t inputID) const;
  bool checkY(int32_t inputID) const;
  bool checkXY(int32_t inputID) const;

  bool get_LEFT_STICK() const { return checkXY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
  bool get_LEFT_STICK_X() const { return checkX(FlxGamepadInputID::LEFT_ANALOG_STICK); }
  bool get_LEFT_STICK_Y() const { return checkY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
  bool get_RIGHT_STICK() const { return checkXY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
  bool get_RIGHT_STICK_X() const { return checkX(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
  bool get_RIGHT_STICK_Y() const { return checkY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }

  FlxGamepad* gamepad;
  int32_t status;

 private:
  bool released(int32_t rawID) const;
};

}  // namespace flixel::input::gamepad::lists
