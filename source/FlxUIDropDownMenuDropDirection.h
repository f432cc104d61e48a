#pragma once
// Where a drop-down list opens: below or above its header, or whichever
// keeps the whole list on screen.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

enum class FlxUIDropDownMenuDropDirection : int32_t { Automatic = 0, Down = 1, Up = 2 };

template <>
struct flixel::util::FlxEnumNames<FlxUIDropDownMenuDropDirection> {
  static constexpr std::string_view className = "FlxUIDropDownMenuDropDirection";
  static constexpr std::array<std::string_view, 3> names{"Automatic", "Down", "Up"};
};
