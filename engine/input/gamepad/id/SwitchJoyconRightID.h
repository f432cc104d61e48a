#pragma once
// The raw numbers of a right Joy-Con used on its own: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class SwitchJoyconRightID : public platform::rt::Object {
  RT_DECLARE_CLASS(SwitchJoyconRightID, platform::rt::Object)
 public:
  SwitchJoyconRightID() = delete;

  static constexpr int32_t ZR = 5;
  static constexpr int32_t A = 6;
  static constexpr int32_t X = 7;
  static constexpr int32_t B = 8;
  static constexpr int32_t Y = 9;
  static constexpr int32_t R = 10;
  static constexpr int32_t HOME = 11;
  static constexpr int32_t PLUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t SL = 15;
  static constexpr int32_t SR = 16;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
