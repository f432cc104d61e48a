#pragma once
// The two kinds of batch on a camera's draw stack.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::graphics::tile {

enum class FlxDrawItemType : int32_t { TILES = 0, TRIANGLES = 1 };

}  // namespace flixel::graphics::tile

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::graphics::tile::FlxDrawItemType> {
  static constexpr std::string_view className = "flixel.graphics.tile.FlxDrawItemType";
  static constexpr std::array<std::string_view, 2> names{"TILES", "TRIANGLES"};
};

}  // namespace flixel::util
