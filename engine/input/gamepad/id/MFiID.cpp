/*
 * Holds the two shared sticks of the MFi numbering and makes them and the button numbers reachable
 * by name. The sticks are created when first asked for, and later calls return the same objects.
 */
#include "engine/input/gamepad/id/MFiID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

// Axes 0 and 1 give the position, and 21 to 24 are the digital directions. The heap-allocated
// `Ref` is never deleted, so the reference does not dangle at exit.
const platform::rt::Ref<FlxGamepadAnalogStick>& MFiID::LEFT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 21, 22, 23, 24));
  return *stick;
}

// Uses axes 2 and 3 with directions 25 to 28. These must not overlap the left stick's 21 to 24, or
// the two sticks could not be told apart by number.
const platform::rt::Ref<FlxGamepadAnalogStick>& MFiID::RIGHT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 25, 26, 27, 28));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::MFiID, "flixel.input.gamepad.id.MFiID") {
  using platform::rt::Value;
  c.constant("A", Value(MFiID::A));
  c.constant("B", Value(MFiID::B));
  c.constant("X", Value(MFiID::X));
  c.constant("Y", Value(MFiID::Y));
  c.constant("LB", Value(MFiID::LB));
  c.constant("RB", Value(MFiID::RB));
  c.constant("BACK", Value(MFiID::BACK));
  c.constant("START", Value(MFiID::START));
  c.constant("LEFT_STICK_CLICK", Value(MFiID::LEFT_STICK_CLICK));
  c.constant("RIGHT_STICK_CLICK", Value(MFiID::RIGHT_STICK_CLICK));
  c.constant("GUIDE", Value(MFiID::GUIDE));
  c.constant("DPAD_UP", Value(MFiID::DPAD_UP));
  c.constant("DPAD_DOWN", Value(MFiID::DPAD_DOWN));
  c.constant("DPAD_LEFT", Value(MFiID::DPAD_LEFT));
  c.constant("DPAD_RIGHT", Value(MFiID::DPAD_RIGHT));
  c.constant("LEFT_TRIGGER", Value(MFiID::LEFT_TRIGGER));
  c.constant("RIGHT_TRIGGER", Value(MFiID::RIGHT_TRIGGER));
  // Passed as functions, since each stick is an object behind a getter and not a constant.
  c.staticProperty("LEFT_ANALOG_STICK", &MFiID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &MFiID::RIGHT_ANALOG_STICK);
}
