#pragma once
// The raw numbers of the Switch Pro controller (and a pair of Joy-Cons used together): control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class SwitchProID : public platform::rt::Object {
  RT_DECLARE_CLASS(SwitchProID, platform::rt::Object)
 public:
  SwitchProID() = delete;

  static constexpr int32_t ZL = 4;
  static constexpr int32_t ZR = 5;
  static constexpr int32_t B = 6;
  static constexpr int32_t A = 7;
  static constexpr int32_t Y = 8;
  static constexpr int32_t X = 9;
  static constexpr int32_t MINUS = 10;
  static constexpr int32_t HOME = 11;
  static constexpr int32_t PLUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t L = 15;
  static constexpr int32_t R = 16;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;
  static constexpr int32_t CAPTURE = 21;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
  static const platform::rt::Ref<FlxGamepadAnalogStick>& RIGHT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
