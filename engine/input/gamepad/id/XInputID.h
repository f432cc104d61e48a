#pragma once
// The raw numbers of XInput controllers, and every controller whose model is not recognised: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class XInputID : public platform::rt::Object {
  RT_DECLARE_CLASS(XInputID, platform::rt::Object)
 public:
  XInputID() = delete;

  static constexpr int32_t A = 6;
  static constexpr int32_t B = 7;
  static constexpr int32_t X = 8;
  static constexpr int32_t Y = 9;
  static constexpr int32_t BACK = 10;
  static constexpr int32_t GUIDE = -1;
  static constexpr int32_t START = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t LB = 15;
  static constexpr int32_t RB = 16;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;
  static constexpr int32_t LEFT_TRIGGER = 4;
  static constexpr int32_t RIGHT_TRIGGER = 5;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
  static const platform::rt::Ref<FlxGamepadAnalogStick>& RIGHT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
