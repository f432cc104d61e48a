/*
 * Pairs a three-value enum with its class name and a name list in value order: CENTER is 1 and
 * sits at index 1.
 */
#pragma once
// Where content sits across a wider area.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::util {

enum class FlxHorizontalAlign : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };

template <>
struct FlxEnumNames<FlxHorizontalAlign> {
  static constexpr std::string_view className = "flixel.util.FlxHorizontalAlign";
  static constexpr std::array<std::string_view, 3> names{"LEFT", "CENTER", "RIGHT"};
};

}  // namespace flixel::util
