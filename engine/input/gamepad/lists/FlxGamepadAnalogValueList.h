/*
 * Turns each named property into one call with a fixed input ID. The stick properties pass the
 * stick's ID to getXAxis or getYAxis, while triggers and pointer axes have IDs of their own and go
 * to getAxis. Nothing is cached, so every read asks the gamepad again.
 */
#pragma once
// A gamepad's analog values by name, dead zone applied: the sticks' axes in
// the gamepad's dead-zone mode, triggers and pointer axes per axis.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogValueList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadAnalogValueList, platform::rt::Object)
 public:
  explicit FlxGamepadAnalogValueList(FlxGamepad* gamepad = nullptr) : gamepad(gamepad) {}

  double getAxis(int32_t inputID) const;
  double getXAxis(int32_t inputID) const;
  double getYAxis(int32_t inputID) const;

  double get_LEFT_STICK_X() const { return getXAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
  double get_LEFT_STICK_Y() const { return getYAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
  double get_RIGHT_STICK_X() const { return getXAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
  double get_RIGHT_STICK_Y() const { return getYAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
  double get_LEFT_TRIGGER() const { return getAxis(FlxGamepadInputID::LEFT_TRIGGER); }
  double get_RIGHT_TRIGGER() const { return getAxis(FlxGamepadInputID::RIGHT_TRIGGER); }
  double get_POINTER_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
  double get_POINTER_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }

  // A plain pointer that does not keep the gamepad alive: reset it to null, or stop using the
  // list, before the gamepad is destroyed. Null is a valid value and makes the reads 0.
  FlxGamepad* gamepad;
};

}  // namespace flixel::input::gamepad::lists
