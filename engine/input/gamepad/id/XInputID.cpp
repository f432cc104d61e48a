/*
 * Creates the two stick descriptions for XInput controllers on first use and registers them, with
 * the button numbers, by name. As unrecognised controllers use these numbers too, a change here
 * reaches beyond XInput devices.
 */
#include "engine/input/gamepad/id/XInputID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& XInputID::LEFT_ANALOG_STICK() {
  // Directions 21 to 24 start right after DPAD_RIGHT (20), one lower than in PS4ID and
  // SwitchProID, so direction IDs cannot be carried from one model to another.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 21, 22, 23, 24));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& XInputID::RIGHT_ANALOG_STICK() {
  // Directions 25 to 28 on axes 2 and 3, clear of the left stick's block and of all button
  // numbers.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 25, 26, 27, 28));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::XInputID, "flixel.input.gamepad.id.XInputID") {
  using platform::rt::Value;
  c.constant("A", Value(XInputID::A));
  c.constant("B", Value(XInputID::B));
  c.constant("X", Value(XInputID::X));
  c.constant("Y", Value(XInputID::Y));
  c.constant("BACK", Value(XInputID::BACK));
  // GUIDE is -1, the one negative number here, so it must not be used as an index.
  c.constant("GUIDE", Value(XInputID::GUIDE));
  c.constant("START", Value(XInputID::START));
  c.constant("LEFT_STICK_CLICK", Value(XInputID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(XInputID::RIGHT_STICK_CLICK));
  c.constant("LB", Value(XInputID::LB));
  c.constant("RB", Value(XInputID::RB));
  c.constant("DPAD_UP", Value(XInputID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(XInputID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(XInputID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(XInputID::DPAD_RIGHT));
  c.constant("LEFT_TRIGGER", Value(XInputID::LEFT_TRIGGER));
  c.constant("RIGHT_TRIGGER", Value(XInputID::RIGHT_TRIGGER));
  c.staticProperty("LEFT_ANALOG_STICK", &XInputID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &XInputID::RIGHT_ANALOG_STICK);
}
