/*
 * Names the raw numbers in three prefixed groups, one for the bare remote and one for each
 * attachment, and declares the sticks that go with them. A number has a meaning only within its
 * group, so code must know the attachment before it picks a constant.
 */
#pragma once
// The raw numbers of a Wii remote connected through a Mayflash adapter; the groups overlap and the attachment decides: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class MayflashWiiRemoteID : public platform::rt::Object {
  RT_DECLARE_CLASS(MayflashWiiRemoteID, platform::rt::Object)
 public:
  // No instance is ever made; the class only gives the constants and sticks a common name that
  // reflection can register.
  MayflashWiiRemoteID() = delete;

  static constexpr int32_t REMOTE_ONE = 8;
  static constexpr int32_t REMOTE_TWO = 9;
  static constexpr int32_t REMOTE_A = 10;
  static constexpr int32_t REMOTE_B = 11;
  static constexpr int32_t REMOTE_MINUS = 12;
  static constexpr int32_t REMOTE_PLUS = 13;
  static constexpr int32_t REMOTE_HOME = 19;
  // 14 and 15 are `CLASSIC_ZL` and `CLASSIC_ZR` in the Classic group.
  static constexpr int32_t NUNCHUK_Z = 14;
  static constexpr int32_t NUNCHUK_C = 15;
  static constexpr int32_t NUNCHUK_DPAD_UP = 4;
  static constexpr int32_t NUNCHUK_DPAD_DOWN = 5;
  static constexpr int32_t NUNCHUK_DPAD_LEFT = 6;
  static constexpr int32_t NUNCHUK_DPAD_RIGHT = 7;
  static constexpr int32_t NUNCHUK_MINUS = 12;
  static constexpr int32_t NUNCHUK_PLUS = 13;
  static constexpr int32_t NUNCHUK_HOME = 19;
  // The buttons on the remote itself keep their numbers with a Nunchuk attached: A is 10 and B is
  // 11 in both groups.
  static constexpr int32_t NUNCHUK_A = 10;
  static constexpr int32_t NUNCHUK_B = 11;
  static constexpr int32_t NUNCHUK_ONE = 8;
  static constexpr int32_t NUNCHUK_TWO = 9;
  static constexpr int32_t CLASSIC_Y = 8;
  static constexpr int32_t CLASSIC_X = 9;
  static constexpr int32_t CLASSIC_B = 10;
  static constexpr int32_t CLASSIC_A = 11;
  static constexpr int32_t CLASSIC_L = 12;
  static constexpr int32_t CLASSIC_R = 13;
  static constexpr int32_t CLASSIC_ZL = 14;
  static constexpr int32_t CLASSIC_ZR = 15;
  static constexpr int32_t CLASSIC_SELECT = 16;
  static constexpr int32_t CLASSIC_START = 17;
  static constexpr int32_t CLASSIC_HOME = 19;
  // -1 is not a control index, so these two names have no control of their own in this group.
  static constexpr int32_t CLASSIC_ONE = -1;
  static constexpr int32_t CLASSIC_TWO = -1;
  static constexpr int32_t CLASSIC_DPAD_UP = 4;
  static constexpr int32_t CLASSIC_DPAD_DOWN = 5;
  static constexpr int32_t CLASSIC_DPAD_LEFT = 6;
  static constexpr int32_t CLASSIC_DPAD_RIGHT = 7;
  static constexpr int32_t NUNCHUK_POINTER_X = 2;
  static constexpr int32_t NUNCHUK_POINTER_Y = 3;
  // Same numbers as `NUNCHUK_DPAD_UP` and `NUNCHUK_DPAD_DOWN`, so a mapping cannot use both
  // meanings at once.
  static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
  static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
  // Not control indices but the directions produced by the `REMOTE_DPAD` stick; they must equal
  // the numbers passed when it is built.
  static constexpr int32_t REMOTE_DPAD_UP = 22;
  static constexpr int32_t REMOTE_DPAD_DOWN = 23;
  static constexpr int32_t REMOTE_DPAD_LEFT = 24;
  static constexpr int32_t REMOTE_DPAD_RIGHT = 25;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& REMOTE_DPAD();
  // This stick and the right one have no direction constants here; their numbers, 26 to 33, appear
  // only where the sticks are built.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
  static const platform::rt::Ref<FlxGamepadAnalogStick>& RIGHT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
