#pragma once
// The chart editor's checkerboard: one two-row tile of the grid overlay,
// drawn again and again down the sprite's height. Its width and height are
// the whole grid's, but no bitmap taller than the tile is ever made: at the
// deepest zoom the grid is 30,720 px high, past common texture limits.

#include <cstdint>

#include "engine/core/FlxSprite.h"

namespace editors {

class ChartGridSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(ChartGridSprite, flixel::FlxSprite)
 public:
  // Cells of cellSize, alternating the overlay's two colours, width x height in all.
  ChartGridSprite(int32_t cellSize, int32_t width, int32_t height);
  void constructed() override;
  void draw() override;
  // The height of the one bitmap the grid is drawn from.
  int32_t get_tileHeight() const { return _tileHeight; }

 private:
  int32_t _cellSize;
  int32_t _gridWidth;
  int32_t _gridHeight;
  int32_t _tileHeight;
};

}  // namespace editors
