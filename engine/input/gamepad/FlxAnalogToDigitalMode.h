#pragma once
// Whether a stick's movement also produces digital direction buttons.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::gamepad {

enum class FlxAnalogToDigitalMode : int32_t {
  BOTH = 0,
  ONLY_DIGITAL = 1,
  ONLY_ANALOG = 2,
};

}  // namespace flixel::input::gamepad

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::gamepad::FlxAnalogToDigitalMode> {
  static constexpr std::string_view className = "flixel.input.gamepad.FlxAnalogToDigitalMode";
  static constexpr std::array<std::string_view, 3> names{"BOTH", "ONLY_DIGITAL", "ONLY_ANALOG"};
};

}  // namespace flixel::util
