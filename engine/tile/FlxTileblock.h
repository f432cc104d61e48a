#pragma once
// A solid, immovable sprite whose picture is a block of tiles from a tile
// sheet, stamped at random into its own canvas: a quick wall or platform.
// The canvas grows to whole tiles when the block's size is not a multiple
// of the tile size.

#include <cstdint>

#include "engine/core/FlxSprite.h"

namespace flixel::graphics::frames {
class FlxTileFrames;
}

namespace flixel::tile {

class FlxTileblock : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxTileblock, flixel::FlxSprite)
 public:
  FlxTileblock(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
  void constructed() override;

  // Tile sizes of 0 take the sheet's smaller side. Null sources change nothing.
  FlxTileblock* loadTiles(const flixel::system::FlxGraphicSource& tileGraphic, int32_t tileWidth = 0,
                          int32_t tileHeight = 0, int32_t empties = 0);
  // Each cell gets a random tile with the chance 1 - empties / (frames + empties).
  FlxTileblock* loadFrames(platform::rt::Ref<flixel::graphics::frames::FlxTileFrames> tileFrames,
                           int32_t empties = 0);
  // Paints one cell; does nothing before tiles were loaded.
  void setTile(int32_t x, int32_t y, int32_t index);
  void destroy() override;

  platform::rt::Ref<flixel::FlxSprite> tileSprite;

 private:
  int32_t _blockWidth;
  int32_t _blockHeight;
};

}  // namespace flixel::tile
