/*
 * Draws the kit's pictures pixel by pixel and offers them by key. Two painters, one for bordered
 * boxes and one for small signs, are wrapped into argument-less functions, and a single table
 * pairs each with its key. Lookup, key listing and start-up registration all walk that table, so a
 * new picture needs a drawer and a row there. The contrast calculation stands apart and touches no
 * bitmap.
 */
#include "platform/ui/kit/FlxUIAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/system/FlxAssets.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

using platform::display::BitmapData;
using platform::rt::make;

namespace {

// A filled box with a one-pixel border; `corner` cuts that many pixels off
// each corner diagonally, for a softer button.
FlxUIAssets::BitmapRef box(int32_t w, int32_t h, uint32_t border, uint32_t fill, int32_t corner = 0) {
  auto bmp = make<BitmapData>(w, h, true, 0x00000000u);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // dx and dy are the distances to the nearest vertical and horizontal side, so one test
      // serves all four corners. With corner = 2 the pixels (0,0), (1,0) and (0,1) stay clear, and
      // the diagonal where dx + dy == 2 takes the border colour, which keeps the outline closed
      // around the cut.
      const int32_t dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
      if (dx + dy < corner) continue;
      const bool edge = dx == 0 || dy == 0 || dx + dy == corner;
      bmp->setPixel32(x, y, edge ? border : fill);
    }
  return bmp;
}

// A solid triangle pointing down (or a plus or minus sign) on clear ground.
FlxUIAssets::BitmapRef mark(char kind) {
  auto bmp = make<BitmapData>(10, 10, true, 0x00000000u);
  const uint32_t ink = 0xFF202020u;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      bool on = false;
      // Doubling x keeps the centre line, 4.5, in whole numbers. Row 3 allows |2x - 9| <= 9, all
      // ten columns; row 7 allows <= 1, columns 4 and 5. Each row between loses one pixel on
      // either side.
      if (kind == 'v') on = y >= 3 && y <= 7 && std::abs(2 * x - 9) <= 2 * (7 - y) + 1;
      if (kind == '+') on = (y >= 4 && y <= 5 && x >= 1 && x <= 8) || (x >= 4 && x <= 5 && y >= 1 && y <= 8);
      if (kind == '-') on = y >= 4 && y <= 5 && x >= 1 && x <= 8;
      if (on) bmp->setPixel32(x, y, ink);
    }
  return bmp;
}

// Turns one 8-bit sRGB channel into linear light from 0 to 1; shift 16, 8 or 0 selects red, green
// or blue. Alpha is never read, so a translucent colour is measured as if opaque.
double channelLight(uint32_t colour, int shift) {
  const double c = ((colour >> shift) & 0xFFu) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t colour) {
  return 0.2126 * channelLight(colour, 16) + 0.7152 * channelLight(colour, 8) + 0.0722 * channelLight(colour, 0);
}

#define KIT_IMAGE(fn, expr) \
  FlxUIAssets::BitmapRef fn() { return expr; }
KIT_IMAGE(drawBox, box(16, 16, 0xFF404040u, 0xFFF0F0F0u))
KIT_IMAGE(drawDropdownMark, mark('v'))
KIT_IMAGE(drawButtonThin, box(18, 18, 0xFF303030u, 0xFFE0E0E0u, 2))
KIT_IMAGE(drawInvis, make<BitmapData>(16, 16, true, 0x00000000u))
KIT_IMAGE(drawHilight, box(16, 16, 0xFF3070C0u, 0x803070C0u))
KIT_IMAGE(drawButton, box(18, 18, 0xFF303030u, 0xFFD0D0D0u, 2))
KIT_IMAGE(drawButtonOver, box(18, 18, 0xFF303030u, 0xFFF0F0F0u, 2))
KIT_IMAGE(drawButtonDown, box(18, 18, 0xFF303030u, 0xFFA0A0A0u, 2))
KIT_IMAGE(drawTab, box(16, 16, 0xFF404040u, 0xFFF0F0F0u))
KIT_IMAGE(drawTabBack, box(16, 16, 0xFF404040u, 0xFFB0B0B0u))
KIT_IMAGE(drawChrome, box(16, 16, FlxUIAssets::PANEL_EDGE_COLOR, FlxUIAssets::PANEL_COLOR))
KIT_IMAGE(drawPlus, mark('+'))
KIT_IMAGE(drawMinus, mark('-'))
#undef KIT_IMAGE

struct KitImage {
  const char* key;
  flixel::system::FlxAssets::ImageDrawer draw;
};

// Row order is also the order in which keys() lists the images.
const KitImage kImages[] = {
    {FlxUIAssets::IMG_BOX, drawBox},           {FlxUIAssets::IMG_DROPDOWN_MARK, drawDropdownMark},
    {FlxUIAssets::IMG_BUTTON_THIN, drawButtonThin}, {FlxUIAssets::IMG_INVIS, drawInvis},
    {FlxUIAssets::IMG_HILIGHT, drawHilight},   {FlxUIAssets::IMG_BUTTON, drawButton},
    {FlxUIAssets::IMG_BUTTON_OVER, drawButtonOver}, {FlxUIAssets::IMG_BUTTON_DOWN, drawButtonDown},
    {FlxUIAssets::IMG_TAB, drawTab},           {FlxUIAssets::IMG_TAB_BACK, drawTabBack},
    {FlxUIAssets::IMG_CHROME, drawChrome},     {FlxUIAssets::IMG_PLUS, drawPlus},
    {FlxUIAssets::IMG_MINUS, drawMinus},
};

}  // namespace

// The lighter colour goes on top, so the argument order does not matter. Black and white give (1 +
// 0.05) / (0 + 0.05) = 21, equal colours give 1. CAPTION_COLOR on PANEL_COLOR comes to about 11.4.
double FlxUIAssets::contrastRatio(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> FlxUIAssets::keys() {
  std::vector<std::string> out;
  for (const auto& image : kImages) out.emplace_back(image.key);
  return out;
}

// Compares the key's text with each row in turn and gives null for an unknown key. Nothing is
// cached, so each successful call builds another bitmap.
FlxUIAssets::BitmapRef FlxUIAssets::draw(const std::string& key) {
  for (const auto& image : kImages)
    if (key == image.key) return image.draw();
  return nullptr;
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIAssets, "flixel.addons.ui.FlxUIAssets") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUIAssets;
  c.constant("IMG_BOX", Value(T::IMG_BOX));
  c.constant("IMG_DROPDOWN_MARK", Value(T::IMG_DROPDOWN_MARK));
  c.constant("IMG_BUTTON_THIN", Value(T::IMG_BUTTON_THIN));
  c.constant("IMG_INVIS", Value(T::IMG_INVIS));
  c.constant("IMG_HILIGHT", Value(T::IMG_HILIGHT));
  c.staticMethod("keys", &T::keys);
}

RT_STATIC_INIT(FlxUIAssets_images, 0) {
  // Hands over the drawing functions, not finished bitmaps.
  for (const auto& image : flixel::addons::ui::kImages)
    flixel::system::FlxAssets::registerBuiltInImage(image.key, image.draw);
}
