#pragma once
// How a tile map rewrites its cells from their neighbours when it loads.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::tile {

enum class FlxTilemapAutoTiling : int32_t {
  // The map values are used unchanged.
  OFF = 0,
  // 16 tiles from the four orthogonal neighbours.
  AUTO = 1,
  // As AUTO, plus interior-corner tiles for cells closed on all four sides.
  ALT = 2,
  // 47 tiles from all eight neighbours.
  FULL = 3,
};

}  // namespace flixel::tile

template <>
struct flixel::util::FlxEnumNames<flixel::tile::FlxTilemapAutoTiling> {
  static constexpr std::string_view className = "flixel.tile.FlxTilemapAutoTiling";
  static constexpr std::array<std::string_view, 4> names{"OFF", "AUTO", "ALT", "FULL"};
};
