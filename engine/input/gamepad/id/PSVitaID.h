#pragma once
// The raw numbers of the PS Vita: control indices of the
// device, and the digital directions its sticks produce.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::id {

class PSVitaID : public platform::rt::Object {
  RT_DECLARE_CLASS(PSVitaID, platform::rt::Object)
 public:
  PSVitaID() = delete;

  static constexpr int32_t X = 6;
  static constexpr int32_t CIRCLE = 7;
  static constexpr int32_t SQUARE = 8;
  static constexpr int32_t TRIANGLE = 9;
  static constexpr int32_t SELECT = 10;
  static constexpr int32_t START = 12;
  static constexpr int32_t L = 15;
  static constexpr int32_t R = 16;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;

  // Shared by every mapping of the model; never written.
  static const platform::rt::Ref<FlxGamepadAnalogStick>& LEFT_ANALOG_STICK();
  static const platform::rt::Ref<FlxGamepadAnalogStick>& RIGHT_ANALOG_STICK();
};

}  // namespace flixel::input::gamepad::id
