/*
 * Fills a bitmap with two-coloured cells and either wraps it in a new sprite or blends it onto an
 * existing one. Both sprite routes settle the area in resolveArea, then have createGrid paint it;
 * createGrid can also be called alone with the area already decided. No state is kept between
 * calls.
 */
#include "engine/addons/display/FlxGridOverlay.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::display {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;

// width and height are in-out, and the callers go on with the resolved sides. Just -1 is replaced:
// -5 stays as it is and fails the test against a cell of 16.
bool FlxGridOverlay::resolveArea(int32_t cellWidth, int32_t cellHeight, int32_t& width, int32_t& height) {
  if (width == -1) width = FlxG::width;
  if (height == -1) height = FlxG::height;
  return width >= cellWidth && height >= cellHeight;
}

FlxGridOverlay::SpriteRef FlxGridOverlay::create(int32_t cellWidth, int32_t cellHeight, int32_t width, int32_t height,
                                                 bool alternate, Color color1, Color color2) {
  if (!resolveArea(cellWidth, cellHeight, width, height)) return nullptr;
  auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
  auto sprite = make<FlxSprite>();
  sprite->set_pixels(grid);
  sprite->dirty = true;
  return sprite;
}

FlxGridOverlay::SpriteRef FlxGridOverlay::overlay(const SpriteRef& sprite, int32_t cellWidth, int32_t cellHeight,
                                                  int32_t width, int32_t height, bool alternate, Color color1,
                                                  Color color2) {
  if (!sprite || !resolveArea(cellWidth, cellHeight, width, height)) return nullptr;
  auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
  auto target = sprite->get_pixels();
  if (!target) return nullptr;
  Rectangle source(0, 0, width, height);
  Point origin(0, 0);
  // The final true merges by alpha, so the translucent default colours tint the picture instead of
  // replacing it.
  target->copyPixels(grid.get(), &source, &origin, nullptr, nullptr, true);
  return sprite;
}

FlxGridOverlay::BitmapRef FlxGridOverlay::createGrid(int32_t cellWidth, int32_t cellHeight, int32_t width,
                                                     int32_t height, bool alternate, Color color1, Color color2) {
  // A cell below one pixel would never advance the loops.
  cellWidth = std::max(cellWidth, 1);
  cellHeight = std::max(cellHeight, 1);
  auto other = [&](Color c) { return c == color1 ? color2 : color1; };
  Color current = color1;
  Color rowColor = color1;
  auto grid = make<BitmapData>(width, height, true);
  Rectangle cell(0, 0, cellWidth, cellHeight);
  // Both loops include the bound: the extra row and column, wholly or partly
  // outside, still take part in the alternation.
  for (int64_t y = 0; y <= height; y += cellHeight) {
    // The colour left over from a row depends on how many cells were drawn. Width 32 with cells of
    // 16 draws three (x = 0, 16, 32) and already leaves the other colour for the next row; width
    // 48 draws four, comes back to rowColor and needs this extra flip.
    if (y > 0 && alternate && current == rowColor) {
      current = other(current);
    } else if (y > 0 && !alternate && current != rowColor) {
      // Without alternation each row must start like the last, giving vertical stripes, so here
      // the odd count is the one to undo.
      current = current == color2 ? color1 : color2;
    }
    // The 64-bit counter can step past a width near the int32_t maximum without overflowing.
    for (int64_t x = 0; x <= width; x += cellWidth) {
      if (x == 0) rowColor = current;
      cell.x = static_cast<double>(x);
      cell.y = static_cast<double>(y);
      grid->fillRect(&cell, current.bits());
      current = current == color1 ? color2 : color1;
    }
  }
  return grid;
}

}  // namespace flixel::addons::display

RT_REFLECT(flixel::addons::display::FlxGridOverlay, "flixel.addons.display.FlxGridOverlay") {
  using platform::rt::Value;
  using T = flixel::addons::display::FlxGridOverlay;
  // Defaults fill the trailing parameters, so both cell sides must be given. They repeat the
  // header's values and have to change together with them.
  c.staticMethod("create", &T::create,
                 {Value(-1), Value(-1), Value(true), Value(static_cast<int32_t>(0xFFE7E6E6u)),
                  Value(static_cast<int32_t>(0xFFD9D5D5u))});
  c.staticMethod("overlay", &T::overlay,
                 {Value(-1), Value(-1), Value(true), Value(static_cast<int32_t>(0x88E7E6E6u)),
                  Value(static_cast<int32_t>(0x88D9D5D5u))});
  c.staticMethod("createGrid", &T::createGrid);
}
