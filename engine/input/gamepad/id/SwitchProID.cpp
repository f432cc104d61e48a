/*
 * Creates the two stick descriptions for the Switch Pro controller, or a joined pair of Joy-Cons,
 * when first asked, and registers them and the button numbers by name. Both sticks are shared
 * objects that callers must treat as read-only.
 */
#include "engine/input/gamepad/id/SwitchProID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& SwitchProID::LEFT_ANALOG_STICK() {
  // Directions 22 to 25 start just past CAPTURE (21), the highest button number here.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& SwitchProID::RIGHT_ANALOG_STICK() {
  // Axes 2 and 3 with directions 26 to 29. The two blocks of four must stay disjoint, or a push on
  // one stick would carry the same ID as a push on the other.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 26, 27, 28, 29));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::SwitchProID, "flixel.input.gamepad.id.SwitchProID") {
  using platform::rt::Value;
  // Each constant is handed over by value during registration, whereas the sticks below are handed
  // over as accessors.
  c.constant("ZL", Value(SwitchProID::ZL));
  c.constant("ZR", Value(SwitchProID::ZR));
  c.constant("B", Value(SwitchProID::B));
  c.constant("A", Value(SwitchProID::A));
  c.constant("Y", Value(SwitchProID::Y));
  c.constant("X", Value(SwitchProID::X));
  c.constant("MINUS", Value(SwitchProID::MINUS));
  c.constant("HOME", Value(SwitchProID::HOME));
  c.constant("PLUS", Value(SwitchProID::PLUS));
  c.constant("LEFT_STICK_CLICK", Value(SwitchProID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(SwitchProID::RIGHT_STICK_CLICK));
  c.constant("L", Value(SwitchProID::L));
  c.constant("R", Value(SwitchProID::R));
  c.constant("DPAD_UP", Value(SwitchProID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(SwitchProID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(SwitchProID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(SwitchProID::DPAD_RIGHT));
  c.constant("CAPTURE", Value(SwitchProID::CAPTURE));
  c.staticProperty("LEFT_ANALOG_STICK", &SwitchProID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &SwitchProID::RIGHT_ANALOG_STICK);
}
