/*
 * Provides the single stick description of a right Joy-Con held alone and registers it, with the
 * button numbers, for access by name.
 */
#include "engine/input/gamepad/id/SwitchJoyconRightID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

// The device's only stick is filed as the left one, on axes 0 and 1, although this is the
// right-hand controller. Code asking for a left stick therefore works with either Joy-Con.
const platform::rt::Ref<FlxGamepadAnalogStick>& SwitchJoyconRightID::LEFT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::SwitchJoyconRightID, "flixel.input.gamepad.id.SwitchJoyconRightID") {
  using platform::rt::Value;
  c.constant("ZR", Value(SwitchJoyconRightID::ZR));
  // The face buttons do not match SwitchProID: A is 6 and X is 7 here, while there B is 6 and A is
  // 7.
  c.constant("A", Value(SwitchJoyconRightID::A));
  c.constant("X", Value(SwitchJoyconRightID::X));
  c.constant("B", Value(SwitchJoyconRightID::B));
  c.constant("Y", Value(SwitchJoyconRightID::Y));
  c.constant("R", Value(SwitchJoyconRightID::R));
  c.constant("HOME", Value(SwitchJoyconRightID::HOME));
  c.constant("PLUS", Value(SwitchJoyconRightID::PLUS));
  c.constant("LEFT_STICK_CLICK", Value(SwitchJoyconRightID::LEFT_STICK_CLICK));
  c.constant("SL", Value(SwitchJoyconRightID::SL));
  c.constant("SR", Value(SwitchJoyconRightID::SR));
  c.staticProperty("LEFT_ANALOG_STICK", &SwitchJoyconRightID::LEFT_ANALOG_STICK);
}
