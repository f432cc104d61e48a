/*
 * Builds the two analog sticks of the Logitech numbering and registers them, together with the
 * button numbers, for access by name. Each stick is made on the first call and then shared by its
 * callers.
 */
#include "engine/input/gamepad/id/LogitechID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

// Reads axes 0 and 1 and reports its digital directions as 24 to 27. The `Ref` is allocated and
// never freed, so the returned reference stays valid during shutdown too.
const platform::rt::Ref<FlxGamepadAnalogStick>& LogitechID::LEFT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 24, 25, 26, 27));
  return *stick;
}

// Axes 2 and 3. The directions 28 to 31 follow on from the left stick's, so a direction number
// belongs to one stick only.
const platform::rt::Ref<FlxGamepadAnalogStick>& LogitechID::RIGHT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 28, 29, 30, 31));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::LogitechID, "flixel.input.gamepad.id.LogitechID") {
  using platform::rt::Value;
  c.constant("ONE", Value(LogitechID::ONE));
  c.constant("TWO", Value(LogitechID::TWO));
  c.constant("THREE", Value(LogitechID::THREE));
  c.constant("FOUR", Value(LogitechID::FOUR));
  c.constant("FIVE", Value(LogitechID::FIVE));
  c.constant("SIX", Value(LogitechID::SIX));
  c.constant("SEVEN", Value(LogitechID::SEVEN));
  c.constant("EIGHT", Value(LogitechID::EIGHT));
  c.constant("NINE", Value(LogitechID::NINE));
  c.constant("TEN", Value(LogitechID::TEN));
  c.constant("LEFT_STICK_CLICK", Value(LogitechID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(LogitechID::RIGHT_STICK_CLICK));
  c.constant("DPAD_UP", Value(LogitechID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(LogitechID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(LogitechID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(LogitechID::DPAD_RIGHT));
  c.constant("LOGITECH", Value(LogitechID::LOGITECH));
  // Registered through their functions, unlike the plain numbers above, because the sticks are
  // objects made on demand.
  c.staticProperty("LEFT_ANALOG_STICK", &LogitechID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &LogitechID::RIGHT_ANALOG_STICK);
}
