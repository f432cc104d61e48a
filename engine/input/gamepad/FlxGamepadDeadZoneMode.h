#pragma once
// How a gamepad applies its dead zone to stick values.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::gamepad {

enum class FlxGamepadDeadZoneMode : int32_t {
  INDEPENDENT_AXES = 0,
  CIRCULAR = 1,
};

}  // namespace flixel::input::gamepad

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::gamepad::FlxGamepadDeadZoneMode> {
  static constexpr std::string_view className = "flixel.input.gamepad.FlxGamepadDeadZoneMode";
  static constexpr std::array<std::string_view, 2> names{"INDEPENDENT_AXES", "CIRCULAR"};
};

}  // namespace flixel::util
