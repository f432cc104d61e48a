#pragma once
// The border a text sprite draws around its glyphs.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::text {

enum class FlxTextBorderStyle : int32_t {
  NONE = 0,
  // A diagonal drop shadow, down and right.
  SHADOW = 1,
  // Eight draws per pass around the glyphs.
  OUTLINE = 2,
  // Four diagonal draws per pass: cheaper, thinner at the sides.
  OUTLINE_FAST = 3,
};

}  // namespace flixel::text

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::text::FlxTextBorderStyle> {
  static constexpr std::string_view className = "flixel.text.FlxTextBorderStyle";
  static constexpr std::array<std::string_view, 4> names{"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"};
};

}  // namespace flixel::util
