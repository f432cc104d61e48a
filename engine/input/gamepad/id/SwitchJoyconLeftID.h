#pragma once
// The raw numbers of a left Joy-Con used on its own: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class SwitchJoyconLeftID : public platform::rt::Object {
  RT_DECLARE_CLASS(SwitchJoyconLeftID, platform::rt::Object)
 public:
  SwitchJoyconLeftID() = delete;

  static constexpr int32_t ZL = 4;
  static constexpr int32_t DOWN = 6;
  static constexpr int32_t RIGHT = 7;
  static constexpr int32_t LEFT = 8;
  static constexpr int32_t UP = 9;
  static constexpr int32_t L = 10;
  static constexpr int32_t MINUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t SL = 15;
  static constexpr int32_t SR = 16;
  static constexpr int32_t CAPTURE = 21;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
