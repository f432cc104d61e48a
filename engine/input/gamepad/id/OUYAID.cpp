/*
 * Builds the two stick descriptions of the OUYA controller on first use and registers them, with
 * its control numbers, for lookup by name. The accessors and the reflected static properties lead
 * to the same two objects.
 */
#include "engine/input/gamepad/id/OUYAID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& OUYAID::LEFT_ANALOG_STICK() {
  // Built on the first call and kept for the life of the process. The Ref is allocated and never
  // deleted, so the returned reference stays valid even during static destruction.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 23, 24, 25, 26));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& OUYAID::RIGHT_ANALOG_STICK() {
  // Axes 2 and 3, with directions 27 to 30 following directly on the left stick's 23 to 26, so no
  // direction ID is shared.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 27, 28, 29, 30));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::OUYAID, "flixel.input.gamepad.id.OUYAID") {
  using platform::rt::Value;
  c.constant("O", Value(OUYAID::O));
  c.constant("U", Value(OUYAID::U));
  c.constant("Y", Value(OUYAID::Y));
  c.constant("A", Value(OUYAID::A));
  c.constant("LB", Value(OUYAID::LB));
  c.constant("RB", Value(OUYAID::RB));
  c.constant("LEFT_STICK_CLICK", Value(OUYAID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(OUYAID::RIGHT_STICK_CLICK));
  c.constant("HOME", Value(OUYAID::HOME));
  c.constant("LEFT_TRIGGER", Value(OUYAID::LEFT_TRIGGER));
  c.constant("RIGHT_TRIGGER", Value(OUYAID::RIGHT_TRIGGER));
  c.constant("DPAD_LEFT", Value(OUYAID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(OUYAID::DPAD_RIGHT));
  c.constant("DPAD_DOWN", Value(OUYAID::DPAD_DOWN));
  c.constant("DPAD_UP", Value(OUYAID::DPAD_UP));
  // Registered as an accessor, not a value: registration does not build the stick.
  c.staticProperty("LEFT_ANALOG_STICK", &OUYAID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &OUYAID::RIGHT_ANALOG_STICK);
}
