#pragma once
// Which axes an operation applies to (centring on screen, camera shake).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::util {

enum class FlxAxes : int32_t { X = 0, Y = 1, XY = 2 };

template <>
struct FlxEnumNames<FlxAxes> {
  static constexpr std::string_view className = "flixel.util.FlxAxes";
  static constexpr std::array<std::string_view, 3> names{"X", "Y", "XY"};
};

// True when the axis set includes the horizontal / vertical axis.
constexpr bool hasX(FlxAxes axes) { return axes == FlxAxes::X || axes == FlxAxes::XY; }
constexpr bool hasY(FlxAxes axes) { return axes == FlxAxes::Y || axes == FlxAxes::XY; }

}  // namespace flixel::util
