#pragma once
// Where content sits across a taller area.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::util {

enum class FlxVerticalAlign : int32_t { TOP = 0, CENTER = 1, BOTTOM = 2 };

template <>
struct FlxEnumNames<FlxVerticalAlign> {
  static constexpr std::string_view className = "flixel.util.FlxVerticalAlign";
  static constexpr std::array<std::string_view, 3> names{"TOP", "CENTER", "BOTTOM"};
};

}  // namespace flixel::util
