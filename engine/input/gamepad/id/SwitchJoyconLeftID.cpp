/*
 * Provides the single stick description of a left Joy-Con held alone and registers it, with the
 * button numbers, for access by name.
 */
#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

const platform::rt::Ref<FlxGamepadAnalogStick>& SwitchJoyconLeftID::LEFT_ANALOG_STICK() {
  // Directions begin at 22 because CAPTURE already takes 21. Initialisation of a function-local
  // static runs once even if several threads make the first call together.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::SwitchJoyconLeftID, "flixel.input.gamepad.id.SwitchJoyconLeftID") {
  using platform::rt::Value;
  // Numbers belong to this model only: L is 10 here but 15 in SwitchProID, so constants must not
  // be mixed between the classes.
  c.constant("ZL", Value(SwitchJoyconLeftID::ZL));
  c.constant("DOWN", Value(SwitchJoyconLeftID::DOWN));
  c.constant("RIGHT", Value(SwitchJoyconLeftID::RIGHT));
  c.constant("LEFT", Value(SwitchJoyconLeftID::LEFT));
  c.constant("UP", Value(SwitchJoyconLeftID::UP));
  c.constant("L", Value(SwitchJoyconLeftID::L));
  c.constant("MINUS", Value(SwitchJoyconLeftID::MINUS));
  c.constant("LEFT_STICK_CLICK", Value(SwitchJoyconLeftID::LEFT_STICK_CLICK));
  c.constant("SL", Value(SwitchJoyconLeftID::SL));
  c.constant("SR", Value(SwitchJoyconLeftID::SR));
  c.constant("CAPTURE", Value(SwitchJoyconLeftID::CAPTURE));
  c.staticProperty("LEFT_ANALOG_STICK", &SwitchJoyconLeftID::LEFT_ANALOG_STICK);
}
