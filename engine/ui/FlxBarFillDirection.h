#pragma once
// Where a bar's filled part starts and how it grows.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::ui {

enum class FlxBarFillDirection : int32_t {
  LEFT_TO_RIGHT = 0,
  RIGHT_TO_LEFT = 1,
  TOP_TO_BOTTOM = 2,
  BOTTOM_TO_TOP = 3,
  // Centred, widening with the value.
  HORIZONTAL_INSIDE_OUT = 4,
  // The part that remains: the bar width minus the value's length.
  HORIZONTAL_OUTSIDE_IN = 5,
  VERTICAL_INSIDE_OUT = 6,
  VERTICAL_OUTSIDE_IN = 7,
};

}  // namespace flixel::ui

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::ui::FlxBarFillDirection> {
  static constexpr std::string_view className = "flixel.ui.FlxBarFillDirection";
  static constexpr std::array<std::string_view, 8> names{
      "LEFT_TO_RIGHT",         "RIGHT_TO_LEFT",         "TOP_TO_BOTTOM",       "BOTTOM_TO_TOP",
      "HORIZONTAL_INSIDE_OUT", "HORIZONTAL_OUTSIDE_IN", "VERTICAL_INSIDE_OUT", "VERTICAL_OUTSIDE_IN"};
};

}  // namespace flixel::util
