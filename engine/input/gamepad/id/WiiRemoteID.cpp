/*
 * Describes the Wii Remote's directional pad and the two sticks of its attachments as analog
 * sticks, each built on first use, and registers them with the control numbers by name. The
 * remote, the Nunchuk and the Classic Controller share one flat set of names, told apart by
 * prefix. The pad and the left stick read the same two axes, so their direction IDs are what
 * distinguishes them.
 */
#include "engine/input/gamepad/id/WiiRemoteID.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::id {

// The remote's pad is presented as a stick, so code that handles stick directions can handle it as
// well.
const platform::rt::Ref<FlxGamepadAnalogStick>& WiiRemoteID::REMOTE_DPAD() {
  // Unlike the two sticks below, this one passes its last two arguments explicitly and asks for
  // ONLY_DIGITAL. Dropping them would give the pad the same defaults as a real stick.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& WiiRemoteID::LEFT_ANALOG_STICK() {
  // Axes 0 and 1 again, as for REMOTE_DPAD, but with directions 28 to 31 instead of 22 to 25.
  // Moving left on axis 0 thus yields a different ID depending on which description is in use.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(0, 1, 28, 29, 30, 31));
  return *stick;
}

const platform::rt::Ref<FlxGamepadAnalogStick>& WiiRemoteID::RIGHT_ANALOG_STICK() {
  // Directions 32 to 35 follow the left stick's block, on axes 2 and 3.
  static const auto* stick = new platform::rt::Ref<FlxGamepadAnalogStick>(
      FlxGamepadAnalogStick::withDirections(2, 3, 32, 33, 34, 35));
  return *stick;
}

}  // namespace flixel::input::gamepad::id

RT_REFLECT(flixel::input::gamepad::id::WiiRemoteID, "flixel.input.gamepad.id.WiiRemoteID") {
  using platform::rt::Value;
  // The prefix is part of the registered name and keeps it unique: HOME, for one, exists as
  // REMOTE_HOME, NUNCHUK_HOME and CLASSIC_HOME.
  c.constant("REMOTE_ONE", Value(WiiRemoteID::REMOTE_ONE));
  c.constant("REMOTE_TWO", Value(WiiRemoteID::REMOTE_TWO));
  c.constant("REMOTE_A", Value(WiiRemoteID::REMOTE_A));
  c.constant("REMOTE_B", Value(WiiRemoteID::REMOTE_B));
  c.constant("REMOTE_PLUS", Value(WiiRemoteID::REMOTE_PLUS));
  c.constant("REMOTE_MINUS", Value(WiiRemoteID::REMOTE_MINUS));
  c.constant("REMOTE_HOME", Value(WiiRemoteID::REMOTE_HOME));
  c.constant("NUNCHUK_A", Value(WiiRemoteID::NUNCHUK_A));
  c.constant("NUNCHUK_B", Value(WiiRemoteID::NUNCHUK_B));
  c.constant("NUNCHUK_C", Value(WiiRemoteID::NUNCHUK_C));
  c.constant("NUNCHUK_Z", Value(WiiRemoteID::NUNCHUK_Z));
  c.constant("NUNCHUK_ONE", Value(WiiRemoteID::NUNCHUK_ONE));
  c.constant("NUNCHUK_TWO", Value(WiiRemoteID::NUNCHUK_TWO));
  c.constant("NUNCHUK_PLUS", Value(WiiRemoteID::NUNCHUK_PLUS));
  c.constant("NUNCHUK_MINUS", Value(WiiRemoteID::NUNCHUK_MINUS));
  c.constant("NUNCHUK_HOME", Value(WiiRemoteID::NUNCHUK_HOME));
  c.constant("NUNCHUK_DPAD_UP", Value(WiiRemoteID::NUNCHUK_DPAD_UP));
  c.constant("NUNCHUK_DPAD_DOWN", Value(WiiRemoteID::NUNCHUK_DPAD_DOWN));
  c.constant("NUNCHUK_DPAD_LEFT", Value(WiiRemoteID::NUNCHUK_DPAD_LEFT));
  c.constant("NUNCHUK_DPAD_RIGHT", Value(WiiRemoteID::NUNCHUK_DPAD_RIGHT));
  c.constant("CLASSIC_A", Value(WiiRemoteID::CLASSIC_A));
  c.constant("CLASSIC_B", Value(WiiRemoteID::CLASSIC_B));
  c.constant("CLASSIC_Y", Value(WiiRemoteID::CLASSIC_Y));
  c.constant("CLASSIC_X", Value(WiiRemoteID::CLASSIC_X));
  c.constant("CLASSIC_L", Value(WiiRemoteID::CLASSIC_L));
  c.constant("CLASSIC_R", Value(WiiRemoteID::CLASSIC_R));
  c.constant("CLASSIC_ZL", Value(WiiRemoteID::CLASSIC_ZL));
  c.constant("CLASSIC_ZR", Value(WiiRemoteID::CLASSIC_ZR));
  c.constant("CLASSIC_START", Value(WiiRemoteID::CLASSIC_START));
  c.constant("CLASSIC_SELECT", Value(WiiRemoteID::CLASSIC_SELECT));
  c.constant("CLASSIC_HOME", Value(WiiRemoteID::CLASSIC_HOME));
  c.constant("CLASSIC_ONE", Value(WiiRemoteID::CLASSIC_ONE));
  c.constant("CLASSIC_TWO", Value(WiiRemoteID::CLASSIC_TWO));
  c.constant("CLASSIC_DPAD_UP", Value(WiiRemoteID::CLASSIC_DPAD_UP));
  c.constant("CLASSIC_DPAD_DOWN", Value(WiiRemoteID::CLASSIC_DPAD_DOWN));
  c.constant("CLASSIC_DPAD_LEFT", Value(WiiRemoteID::CLASSIC_DPAD_LEFT));
  c.constant("CLASSIC_DPAD_RIGHT", Value(WiiRemoteID::CLASSIC_DPAD_RIGHT));
  c.constant("REMOTE_TILT_PITCH", Value(WiiRemoteID::REMOTE_TILT_PITCH));
  c.constant("REMOTE_TILT_ROLL", Value(WiiRemoteID::REMOTE_TILT_ROLL));
  c.constant("NUNCHUK_TILT_PITCH", Value(WiiRemoteID::NUNCHUK_TILT_PITCH));
  c.constant("NUNCHUK_TILT_ROLL", Value(WiiRemoteID::NUNCHUK_TILT_ROLL));
  c.constant("REMOTE_NULL_AXIS", Value(WiiRemoteID::REMOTE_NULL_AXIS));
  c.constant("NUNCHUK_NULL_AXIS", Value(WiiRemoteID::NUNCHUK_NULL_AXIS));
  c.constant("LEFT_TRIGGER_FAKE", Value(WiiRemoteID::LEFT_TRIGGER_FAKE));
  c.constant("RIGHT_TRIGGER_FAKE", Value(WiiRemoteID::RIGHT_TRIGGER_FAKE));
  // These four are plain constants, registered separately from the REMOTE_DPAD stick further down,
  // which is an object with its own direction IDs.
  c.constant("REMOTE_DPAD_UP", Value(WiiRemoteID::REMOTE_DPAD_UP));
  c.constant("REMOTE_DPAD_DOWN", Value(WiiRemoteID::REMOTE_DPAD_DOWN));
  c.constant("REMOTE_DPAD_LEFT", Value(WiiRemoteID::REMOTE_DPAD_LEFT));
  c.constant("REMOTE_DPAD_RIGHT", Value(WiiRemoteID::REMOTE_DPAD_RIGHT));
  c.constant("REMOTE_DPAD_X", Value(WiiRemoteID::REMOTE_DPAD_X));
  c.constant("REMOTE_DPAD_Y", Value(WiiRemoteID::REMOTE_DPAD_Y));
  // REMOTE_DPAD is a static property like the sticks, since its value is a shared object that must
  // be built and not a number.
  c.staticProperty("REMOTE_DPAD", &WiiRemoteID::REMOTE_DPAD);
  c.staticProperty("LEFT_ANALOG_STICK", &WiiRemoteID::LEFT_ANALOG_STICK);
  c.staticProperty("RIGHT_ANALOG_STICK", &WiiRemoteID::RIGHT_ANALOG_STICK);
}
