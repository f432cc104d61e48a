#pragma once
// The raw numbers of the PS4 controller: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class PS4ID : public platform::rt::Object {
  RT_DECLARE_CLASS(PS4ID, platform::rt::Object)
 public:
  PS4ID() = delete;

  static constexpr int32_t X = 6;
  static constexpr int32_t CIRCLE = 7;
  static constexpr int32_t SQUARE = 8;
  static constexpr int32_t TRIANGLE = 9;
  static constexpr int32_t PS = 11;
  static constexpr int32_t OPTIONS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t L1 = 15;
  static constexpr int32_t R1 = 16;
  static constexpr int32_t SHARE = 10;
  static constexpr int32_t TOUCHPAD_CLICK = 30;
  static constexpr int32_t L2 = 4;
  static constexpr int32_t R2 = 5;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
  static const platform::rt::Ref<FlxGamepadAnalogStick>& RIGHT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
