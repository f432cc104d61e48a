#include "editors/ChartGridSprite.h"

#include <algorithm>

#include "engine/addons/display/FlxGridOverlay.h"
#include "platform/runtime/ClassBuilder.h"

namespace editors {

ChartGridSprite::ChartGridSprite(int32_t cellSize, int32_t width, int32_t height)
    : FlxSprite(0, 0),
      _cellSize(std::max(1, cellSize)),
      _gridWidth(std::max(1, width)),
      _gridHeight(std::max(1, height)),
      _tileHeight(std::max(1, cellSize * 2)) {}

void ChartGridSprite::constructed() {
  FlxSprite::constructed();
  // Two rows make the checkerboard repeat: row 2 starts as row 0 did.
  auto bitmap = flixel::addons::display::FlxGridOverlay::createGrid(
      _cellSize, _cellSize, _gridWidth, std::min(_tileHeight, _gridHeight), true,
      flixel::util::FlxColor(0xFFE7E6E6u), flixel::util::FlxColor(0xFFD9D5D5u));
  loadGraphic(bitmap);
  width = _gridWidth;
  height = _gridHeight;
}

void ChartGridSprite::draw() {
  const double top = y;
  const double fullHeight = height;
  // Each copy of the tile culls itself against the cameras by its own bounds.
  height = frameHeight;
  for (int32_t offset = 0; offset < _gridHeight; offset += _tileHeight) {
    y = top + offset;
    FlxSprite::draw();
  }
  y = top;
  height = fullHeight;
}

}  // namespace editors

RT_REFLECT(editors::ChartGridSprite, "editors.ChartGridSprite") {
  using T = editors::ChartGridSprite;
  c.property("tileHeight", &T::get_tileHeight);
}
