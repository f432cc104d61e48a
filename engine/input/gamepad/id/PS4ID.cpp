/*
 * Creates the PS4 controller's two stick descriptions lazily and exposes them, along with the
 * button numbers, to the runtime's reflection. Each stick is one process-wide object, whichever
 * route asks for it.
 */
#include "engine/input/gamepad/id/PS4ID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& PS4ID::LEFT_ANALOG_STICK() {
  // Directions 22 to 25 lie above DPAD_RIGHT (20), so a stick direction cannot be mistaken for a
  // button of this model.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& PS4ID::RIGHT_ANALOG_STICK() {
  // Directions 26 to 29 fill the gap up to TOUCHPAD_CLICK (30). A further direction ID appended
  // here would collide with that button.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 26, 27, 28, 29));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::PS4ID, "flixel.input.gamepad.id.PS4ID") {
  using platform::rt::Value;
  // The strings are the names used for lookup, so renaming a C++ constant must leave its string
  // alone unless users of the name change too.
  c.constant("X", Value(PS4ID::X));
  c.constant("CIRCLE", Value(PS4ID::CIRCLE));
  c.constant("SQUARE", Value(PS4ID::SQUARE));
  c.constant("TRIANGLE", Value(PS4ID::TRIANGLE));
  c.constant("PS", Value(PS4ID::PS));
  c.constant("OPTIONS", Value(PS4ID::OPTIONS));
  c.constant("LEFT_STICK_CLICK", Value(PS4ID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(PS4ID::RIGHT_STICK_CLICK));
  c.constant("L1", Value(PS4ID::L1));
  c.constant("R1", Value(PS4ID::R1));
  c.constant("SHARE", Value(PS4ID::SHARE));
  c.constant("TOUCHPAD_CLICK", Value(PS4ID::TOUCHPAD_CLICK));
  c.constant("L2", Value(PS4ID::L2));
  c.constant("R2", Value(PS4ID::R2));
  c.constant("DPAD_UP", Value(PS4ID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(PS4ID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(PS4ID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(PS4ID::DPAD_RIGHT));
  c.staticProperty("LEFT_ANALOG_STICK", &PS4ID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &PS4ID::RIGHT_ANALOG_STICK);
}
