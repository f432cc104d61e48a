/*
 * Creates the three sticks used for a Wii remote on a Mayflash adapter and registers them with the
 * raw numbers for access by name. Two of the sticks read the same pair of axes and differ in the
 * direction numbers they report, so which one applies depends on what is attached to the remote.
 * Each is built on first use and shared afterwards.
 */
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

// The remote's directional pad arrives as axes 0 and 1, so it is modelled as a stick. Its
// directions 22 to 25 are, in order, up, down, left and right, the same values as the
// `REMOTE_DPAD_` constants; change both together. The last two arguments are given only here,
// while the other sticks keep the defaults.
const platform::rt::Ref<FlxGamepadAnalogStick>& MayflashWiiRemoteID::REMOTE_DPAD() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL));
  return *stick;
}

// Shares axes 0 and 1 with `REMOTE_DPAD` but reports 26 to 29, so a stick push and a pad press on
// the same axes still give different numbers.
const platform::rt::Ref<FlxGamepadAnalogStick>& MayflashWiiRemoteID::LEFT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 26, 27, 28, 29));
  return *stick;
}

// Axes 2 and 3 are also the numbers of `NUNCHUK_POINTER_X` and `NUNCHUK_POINTER_Y`. The directions
// 30 to 33 continue after the left stick's 26 to 29.
const platform::rt::Ref<FlxGamepadAnalogStick>& MayflashWiiRemoteID::RIGHT_ANALOG_STICK() {
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 30, 31, 32, 33));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

// Several names share a number, such as `REMOTE_ONE`, `NUNCHUK_ONE` and `CLASSIC_Y`, which are all
// 8. A number therefore cannot be turned back into one name without knowing the attachment.
RT_REFLECT(flixel::input::gamepad::id::MayflashWiiRemoteID, "flixel.input.gamepad.id.MayflashWiiRemoteID") {
  using platform::rt::Value;
  c.constant("REMOTE_ONE", Value(MayflashWiiRemoteID::REMOTE_ONE));
  c.constant("REMOTE_TWO", Value(MayflashWiiRemoteID::REMOTE_TWO));
  c.constant("REMOTE_A", Value(MayflashWiiRemoteID::REMOTE_A));
  c.constant("REMOTE_B", Value(MayflashWiiRemoteID::REMOTE_B));
  c.constant("REMOTE_MINUS", Value(MayflashWiiRemoteID::REMOTE_MINUS));
  c.constant("REMOTE_PLUS", Value(MayflashWiiRemoteID::REMOTE_PLUS));
  c.constant("REMOTE_HOME", Value(MayflashWiiRemoteID::REMOTE_HOME));
  c.constant("NUNCHUK_Z", Value(MayflashWiiRemoteID::NUNCHUK_Z));
  c.constant("NUNCHUK_C", Value(MayflashWiiRemoteID::NUNCHUK_C));
  c.constant("NUNCHUK_DPAD_UP", Value(MayflashWiiRemoteID::NUNCHUK_DPAD_UP));
  c.constant("NUNCHUK_DPAD_DOWN", Value(MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN));
  c.constant("NUNCHUK_DPAD_LEFT", Value(MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT));
  c.constant("NUNCHUK_DPAD_RIGHT", Value(MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT));
  c.constant("NUNCHUK_MINUS", Value(MayflashWiiRemoteID::NUNCHUK_MINUS));
  c.constant("NUNCHUK_PLUS", Value(MayflashWiiRemoteID::NUNCHUK_PLUS));
  c.constant("NUNCHUK_HOME", Value(MayflashWiiRemoteID::NUNCHUK_HOME));
  c.constant("NUNCHUK_A", Value(MayflashWiiRemoteID::NUNCHUK_A));
  c.constant("NUNCHUK_B", Value(MayflashWiiRemoteID::NUNCHUK_B));
  c.constant("NUNCHUK_ONE", Value(MayflashWiiRemoteID::NUNCHUK_ONE));
  c.constant("NUNCHUK_TWO", Value(MayflashWiiRemoteID::NUNCHUK_TWO));
  c.constant("CLASSIC_Y", Value(MayflashWiiRemoteID::CLASSIC_Y));
  c.constant("CLASSIC_X", Value(MayflashWiiRemoteID::CLASSIC_X));
  c.constant("CLASSIC_B", Value(MayflashWiiRemoteID::CLASSIC_B));
  c.constant("CLASSIC_A", Value(MayflashWiiRemoteID::CLASSIC_A));
  c.constant("CLASSIC_L", Value(MayflashWiiRemoteID::CLASSIC_L));
  c.constant("CLASSIC_R", Value(MayflashWiiRemoteID::CLASSIC_R));
  c.constant("CLASSIC_ZL", Value(MayflashWiiRemoteID::CLASSIC_ZL));
  c.constant("CLASSIC_ZR", Value(MayflashWiiRemoteID::CLASSIC_ZR));
  c.constant("CLASSIC_SELECT", Value(MayflashWiiRemoteID::CLASSIC_SELECT));
  c.constant("CLASSIC_START", Value(MayflashWiiRemoteID::CLASSIC_START));
  c.constant("CLASSIC_HOME", Value(MayflashWiiRemoteID::CLASSIC_HOME));
  // Both of these are -1, so comparing numbers cannot tell one from the other.
  c.constant("CLASSIC_ONE", Value(MayflashWiiRemoteID::CLASSIC_ONE));
  c.constant("CLASSIC_TWO", Value(MayflashWiiRemoteID::CLASSIC_TWO));
  c.constant("CLASSIC_DPAD_UP", Value(MayflashWiiRemoteID::CLASSIC_DPAD_UP));
  c.constant("CLASSIC_DPAD_DOWN", Value(MayflashWiiRemoteID::CLASSIC_DPAD_DOWN));
  c.constant("CLASSIC_DPAD_LEFT", Value(MayflashWiiRemoteID::CLASSIC_DPAD_LEFT));
  c.constant("CLASSIC_DPAD_RIGHT", Value(MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT));
  c.constant("NUNCHUK_POINTER_X", Value(MayflashWiiRemoteID::NUNCHUK_POINTER_X));
  c.constant("NUNCHUK_POINTER_Y", Value(MayflashWiiRemoteID::NUNCHUK_POINTER_Y));
  // The two fake triggers carry 4 and 5, the same as up and down on the Nunchuk and Classic pads.
  c.constant("LEFT_TRIGGER_FAKE", Value(MayflashWiiRemoteID::LEFT_TRIGGER_FAKE));
  c.constant("RIGHT_TRIGGER_FAKE", Value(MayflashWiiRemoteID::RIGHT_TRIGGER_FAKE));
  c.constant("REMOTE_DPAD_UP", Value(MayflashWiiRemoteID::REMOTE_DPAD_UP));
  c.constant("REMOTE_DPAD_DOWN", Value(MayflashWiiRemoteID::REMOTE_DPAD_DOWN));
  c.constant("REMOTE_DPAD_LEFT", Value(MayflashWiiRemoteID::REMOTE_DPAD_LEFT));
  c.constant("REMOTE_DPAD_RIGHT", Value(MayflashWiiRemoteID::REMOTE_DPAD_RIGHT));
  // These three are objects returned by functions, so they are registered as properties and not as
  // constants.
  c.staticProperty("REMOTE_DPAD", &MayflashWiiRemoteID::REMOTE_DPAD);
  c.staticProperty("LEFT_ANALOG_STICK", &MayflashWiiRemoteID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &MayflashWiiRemoteID::RIGHT_ANALOG_STICK);
}
