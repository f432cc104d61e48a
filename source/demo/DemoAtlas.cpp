/*
 * Draws the drum-pad sheet once and describes its layout as Sparrow XML. The drawing loop and the
 * description compute each cell from the same column and size constants, so a layout change must
 * reach both. The finished image stays in the bitmap cache under KEY, and later calls to frames
 * find it there and only parse the description again.
 */
#include "demo/DemoAtlas.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/geom/Matrix.h"

namespace demo {

using platform::rt::make;
using platform::rt::Ref;

namespace {

// One frame: a dark pad with a rim, its lit segment at `step` eighths of a turn.
void drawPad(platform::display::Graphics& g, double cx, double cy, int step) {
  // The radius is 43.2 in a 96-pixel cell, which leaves 4.8 pixels clear on each side, so
  // neighbouring frames do not touch.
  const double r = DemoAtlas::FRAME_SIZE * 0.45;
  g.beginFill(0x2A2440);
  g.drawCircle(cx, cy, r);
  g.endFill();
  g.beginFill(0x7A6CC8);
  g.drawCircle(cx, cy, r * 0.55);
  g.endFill();
  const double pi = 3.14159265358979323846;
  const double a0 = step * pi / 4, a1 = a0 + pi / 4;
  g.beginFill(0xF0C040);
  g.moveTo(cx + std::cos(a0) * r * 0.6, cy + std::sin(a0) * r * 0.6);
  for (int i = 0; i <= 8; ++i) {
    double a = a0 + (a1 - a0) * i / 8;
    g.lineTo(cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  // Returns along the inner arc in the opposite direction, so the outline closes as a ring segment
  // between 0.6 and 1.0 of the radius.
  for (int i = 8; i >= 0; --i) {
    double a = a0 + (a1 - a0) * i / 8;
    g.lineTo(cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
  }
  g.endFill();
}

}  // namespace

std::string DemoAtlas::sparrowDescription() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"drum-pad.png\">\n";
  for (int i = 0; i < FRAME_COUNT; ++i) {
    char line[160];
    // Frame 5 is column 1, row 1, so it becomes "pad0005" at x 96, y 96.
    std::snprintf(line, sizeof line, "  <SubTexture name=\"pad%04d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n", i,
                  (i % COLUMNS) * FRAME_SIZE, (i / COLUMNS) * FRAME_SIZE, FRAME_SIZE, FRAME_SIZE);
    xml += line;
  }
  return xml + "</TextureAtlas>\n";
}

Ref<flixel::graphics::frames::FlxAtlasFrames> DemoAtlas::frames() {
  auto graphic = flixel::FlxG::bitmap->get(KEY);
  if (!graphic) {
    // Rounds up so that a partly filled last row still gets space: (8 + 4 - 1) / 4 gives 2 rows, a
    // 384 by 192 image.
    const int rows = (FRAME_COUNT + COLUMNS - 1) / COLUMNS;
    auto bitmap = make<platform::display::BitmapData>(COLUMNS * FRAME_SIZE, rows * FRAME_SIZE, true, 0);
    auto shape = make<platform::display::Shape>();
    for (int i = 0; i < FRAME_COUNT; ++i)
      drawPad(*shape->get_graphics(), (i % COLUMNS + 0.5) * FRAME_SIZE, (i / COLUMNS + 0.5) * FRAME_SIZE, i);
    bitmap->draw(shape.get());
    graphic = flixel::FlxG::bitmap->add(bitmap, false, KEY);
    // The demo keeps it for the whole run.
    graphic->persist = true;
  }
  return flixel::graphics::frames::FlxAtlasFrames::fromSparrow(graphic, sparrowDescription());
}

}  // namespace demo
