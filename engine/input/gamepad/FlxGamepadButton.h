#pragma once
// One button of a gamepad by raw ID: an input whose `value` is the control's
// reading of the latest step (not flipped; digital directions keep 0).

#include <cstdint>

#include "engine/input/FlxInput.h"

namespace flixel::input::gamepad {

class FlxGamepadButton : public flixel::input::FlxInput<int32_t> {
  RT_DECLARE_CLASS(FlxGamepadButton, flixel::input::FlxInput<int32_t>)
 public:
  explicit FlxGamepadButton(int32_t ID = 0) : FlxInput<int32_t>(ID) {}

  double value = 0;
};

}  // namespace flixel::input::gamepad
