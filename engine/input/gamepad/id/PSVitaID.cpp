/*
 * Supplies the PS Vita's two stick descriptions, each built once on demand, and registers them
 * with the button numbers under their reflected names.
 */
#include "engine/input/gamepad/id/PSVitaID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& PSVitaID::LEFT_ANALOG_STICK() {
  // Directions 21 to 24 start right after DPAD_RIGHT (20), the highest button number of this
  // model. A new button numbered 21 would clash with them.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 21, 22, 23, 24));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& PSVitaID::RIGHT_ANALOG_STICK() {
  // Continues at 25, one past the left stick's last direction, and reads axes 2 and 3 instead of 0
  // and 1.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 25, 26, 27, 28));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::PSVitaID, "flixel.input.gamepad.id.PSVitaID") {
  using platform::rt::Value;
  c.constant("X", Value(PSVitaID::X));
  c.constant("CIRCLE", Value(PSVitaID::CIRCLE));
  c.constant("SQUARE", Value(PSVitaID::SQUARE));
  c.constant("TRIANGLE", Value(PSVitaID::TRIANGLE));
  c.constant("SELECT", Value(PSVitaID::SELECT));
  c.constant("START", Value(PSVitaID::START));
  c.constant("L", Value(PSVitaID::L));
  c.constant("R", Value(PSVitaID::R));
  c.constant("DPAD_UP", Value(PSVitaID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(PSVitaID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(PSVitaID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(PSVitaID::DPAD_RIGHT));
  // Passing the function's address defers the work: the stick appears when the accessor is first
  // called.
  c.staticProperty("LEFT_ANALOG_STICK", &PSVitaID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &PSVitaID::RIGHT_ANALOG_STICK);
}
