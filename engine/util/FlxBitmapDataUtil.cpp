/*
 * Static pixel operations on whole bitmaps: blending, comparing, recolouring, spacing out sheet
 * frames and drawing rotated copies. merge and replaceColor write into a bitmap they are given,
 * while addSpacesAndBorders and generateRotations build a new one, as compare does when it finds
 * differing pixels. addSpacesAndBorders lays out the frames and then calls copyBorderPixels, which
 * relies on the same layout. The static matrix is scratch space for generateRotations and is reset
 * for each cell.
 */
#include "engine/util/FlxBitmapDataUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::util {

using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;
using platform::rt::Value;

Ref<FlxMatrix> FlxBitmapDataUtil::matrix;

namespace {

constexpr int32_t red(uint32_t c) { return static_cast<int32_t>((c >> 16) & 0xFF); }
constexpr int32_t green(uint32_t c) { return static_cast<int32_t>((c >> 8) & 0xFF); }
constexpr int32_t blue(uint32_t c) { return static_cast<int32_t>(c & 0xFF); }
constexpr int32_t alpha(uint32_t c) { return static_cast<int32_t>((c >> 24) & 0xFF); }

}  // namespace

// Blends sourceRect of source into dest at destPoint. Clipping is done on the caller's own
// rectangle and point, which may come back changed. Each multiplier is the source's weight out of
// 256: 0 keeps the channel of dest, 256 takes that of source.
void FlxBitmapDataUtil::merge(BitmapData* source, Rectangle* sourceRect, BitmapData* dest, Point* destPoint,
                              int32_t redMultiplier, int32_t greenMultiplier, int32_t blueMultiplier,
                              int32_t alphaMultiplier) {
  const double sw = source->get_width();
  const double sh = source->get_height();
  const double dw = dest->get_width();
  const double dh = dest->get_height();
  Rectangle& r = *sourceRect;
  Point& p = *destPoint;
  if (p.x >= dw || p.y >= dh || r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0) return;

  // One pass clips everything; a few more only absorb float rounding.
  for (int pass = 0; pass < 8; ++pass) {
    if (!(r.x + r.width > sw || r.y + r.height > sh || r.x < 0 || r.y < 0 || p.x < 0 || p.y < 0)) break;
    if (r.x + r.width > sw) r.width = sw - r.x;
    if (r.y + r.height > sh) r.height = sh - r.y;
    // Moving the left edge in shifts the destination by the same amount. With r.x = -3, width 10
    // and p.x = 5, the result is r.x = 0, width 7 and p.x = 8.
    if (r.x < 0) {
      p.x -= r.x;
      r.width += r.x;
      r.x = 0;
    }
    if (r.y < 0) {
      p.y -= r.y;
      r.height += r.y;
      r.y = 0;
    }
    // Checked again, since the shift above may have pushed the point past dest's edge.
    if (p.x >= dw || p.y >= dh) return;
    // A negative destination skips source columns instead: p.x = -4 adds 4 to r.x and takes 4 off
    // the width.
    if (p.x < 0) {
      r.x -= p.x;
      r.width += p.x;
      p.x = 0;
    }
    if (p.y < 0) {
      r.y -= p.y;
      r.height += p.y;
      p.y = 0;
    }
  }
  // The negated tests also stop a NaN size.
  if (!(r.width > 0) || !(r.height > 0)) return;

  const int32_t sx = platform::rt::roundToInt(r.x);
  const int32_t sy = platform::rt::roundToInt(r.y);
  const int32_t w = platform::rt::roundToInt(r.width);
  const int32_t h = platform::rt::roundToInt(r.height);
  const int32_t dx = platform::rt::roundToInt(p.x);
  const int32_t dy = platform::rt::roundToInt(p.y);

  dest->lock();
  for (int32_t i = 0; i < w; ++i) {
    for (int32_t j = 0; j < h; ++j) {
      uint32_t s = source->getPixel32(sx + i, sy + j);
      uint32_t d = dest->getPixel32(dx + i, dy + j);
      FlxColor merged = FlxColor::fromRGB(mergeColorComponent(red(s), red(d), redMultiplier),
                                          mergeColorComponent(green(s), green(d), greenMultiplier),
                                          mergeColorComponent(blue(s), blue(d), blueMultiplier),
                                          mergeColorComponent(alpha(s), alpha(d), alphaMultiplier));
      dest->setPixel32(dx + i, dy + j, merged.bits());
    }
  }
  dest->unlock();
}

// For source 200, dest 100 and multiplier 64, (200 * 64 + 100 * 192) / 256 = 125.
int32_t FlxBitmapDataUtil::mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier) {
  // Wide enough that no channel and multiplier overflow.
  int64_t weighted = static_cast<int64_t>(source) * multiplier + static_cast<int64_t>(dest) * (256 - multiplier);
  return toInt32(static_cast<double>(weighted) * (1.0 / 256));
}

// Returns 0 when the bitmaps are the same object or have equal pixels, -3 when the widths differ,
// -4 when the heights differ, and otherwise a bitmap of the differences, in which equal pixels
// stay transparent. Width is tested first, so -3 wins if both differ.
Value FlxBitmapDataUtil::compare(BitmapData* bitmap1, BitmapData* bitmap2) {
  if (bitmap1 == bitmap2) return Value(0);
  if (bitmap1->get_width() != bitmap2->get_width()) return Value(-3);
  if (bitmap1->get_height() != bitmap2->get_height()) return Value(-4);
  const int32_t width = bitmap1->get_width();
  const int32_t height = bitmap1->get_height();
  auto result = make<BitmapData>(width, height, true, 0x00000000u);
  bool different = false;
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      uint32_t p1 = bitmap1->getPixel32(x, y);
      uint32_t p2 = bitmap2->getPixel32(x, y);
      if (p1 == p2) continue;
      different = true;
      uint32_t diff;
      // A colour difference hides any alpha difference: 0xFF102030 against 0xFF101010 gives
      // 0xFF001020. Only pixels alike in colour show their alpha difference, over white.
      if ((p1 & 0xFFFFFF) != (p2 & 0xFFFFFF)) {
        diff = 0xFF000000u | static_cast<uint32_t>(getDiff(red(p1), red(p2))) << 16 |
               static_cast<uint32_t>(getDiff(green(p1), green(p2))) << 8 |
               static_cast<uint32_t>(getDiff(blue(p1), blue(p2)));
      } else {
        diff = 0x00FFFFFFu | static_cast<uint32_t>(getDiff(alpha(p1), alpha(p2))) << 24;
      }
      result->setPixel32(x, y, diff);
    }
  }
  if (!different) {
    result->dispose();
    return Value(0);
  }
  return Value(result);
}

// Wraps a negative channel difference into 0 to 255, so the order of the arguments matters: 10 and
// 20 give 246, 20 and 10 give 10.
int32_t FlxBitmapDataUtil::getDiff(int32_t value1, int32_t value2) {
  int32_t diff = value1 - value2;
  return diff >= 0 ? diff : diff + 256;
}

// The return value has three forms. With fetchPositions it is the list of changed pixels, empty
// when none matched; without it, an empty list means something changed and no value means nothing
// did. A pixel must match color in all four channels, alpha included.
std::optional<std::vector<FlxBitmapDataUtil::PointRef>> FlxBitmapDataUtil::replaceColor(
    BitmapData* bitmap, FlxColor color, FlxColor newColor, bool fetchPositions, const RectRef& rect) {
  std::optional<std::vector<PointRef>> positions;
  if (fetchPositions) positions.emplace();

  int32_t startX = 0;
  int32_t startY = 0;
  int32_t spanX = bitmap->get_width();
  int32_t spanY = bitmap->get_height();
  if (rect) {
    startX = toInt32(rect->x);
    startY = toInt32(rect->y);
    spanX = toInt32(rect->width);
    spanY = toInt32(rect->height);
  }
  const int32_t columns = std::min(spanX, bitmap->get_width());
  const int32_t rows = std::min(spanY, bitmap->get_height());

  bool changed = false;
  bitmap->lock();
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t x = startX + column;
      const int32_t y = startY + row;
      if (bitmap->getPixel32(x, y) != color.bits()) continue;
      bitmap->setPixel32(x, y, newColor.bits());
      changed = true;
      if (fetchPositions) positions->push_back(FlxPoint::get(x, y));
    }
  }
  bitmap->unlock();

  if (changed && !positions) positions.emplace();
  return positions;
}

// Frames are cut from region, or from the whole bitmap when it is null; without frameSize the
// region is one frame. An area 64 wide with 16-wide frames, spacing 2 and border 1 has 4 frames
// and becomes 64 + 3 * 2 + 4 * 2 = 78 wide.
FlxBitmapDataUtil::BitmapRef FlxBitmapDataUtil::addSpacesAndBorders(BitmapData* bitmap, const PointRef& frameSize,
                                                                    const PointRef& spacing, const PointRef& border,
                                                                    const RectRef& region) {
  RectRef area = region;
  if (!area) area = FlxRect::get(0, 0, bitmap->get_width(), bitmap->get_height());

  int32_t frameWidth = toInt32(area->width);
  int32_t frameHeight = toInt32(area->height);
  if (frameSize) {
    frameWidth = toInt32(frameSize->x);
    frameHeight = toInt32(frameSize->y);
  }
  // A frame without width or height fits no frame (rather than dividing by zero).
  const int32_t horizontalFrames = frameWidth > 0 ? toInt32(area->width / frameWidth) : 0;
  const int32_t verticalFrames = frameHeight > 0 ? toInt32(area->height / frameHeight) : 0;

  const int32_t spaceX = spacing ? toInt32(spacing->x) : 0;
  const int32_t spaceY = spacing ? toInt32(spacing->y) : 0;
  const int32_t borderX = border ? toInt32(border->x) : 0;
  const int32_t borderY = border ? toInt32(border->y) : 0;

  const double resultWidth = area->width + static_cast<double>(horizontalFrames - 1) * spaceX +
                             static_cast<double>(horizontalFrames) * 2 * borderX;
  const double resultHeight = area->height + static_cast<double>(verticalFrames - 1) * spaceY +
                              static_cast<double>(verticalFrames) * 2 * borderY;
  auto result = make<BitmapData>(toInt32(resultWidth), toInt32(resultHeight), true, 0x00000000u);

  auto tempRect = make<Rectangle>(0, 0, frameWidth, frameHeight);
  auto tempPoint = make<Point>();
  for (int32_t i = 0; i < horizontalFrames; ++i) {
    for (int32_t j = 0; j < verticalFrames; ++j) {
      tempRect->x = area->x + static_cast<double>(i) * frameWidth;
      tempRect->y = area->y + static_cast<double>(j) * frameHeight;
      // Source frames lie edge to edge, but here each step spans a frame, both its borders and one
      // gap; in the same example frame 1 starts at 1 * (16 + 2 + 2) + 1 = 21.
      tempPoint->x = static_cast<double>(i) * (frameWidth + spaceX + 2 * borderX) + borderX;
      tempPoint->y = static_cast<double>(j) * (frameHeight + spaceY + 2 * borderY) + borderY;
      result->copyPixels(bitmap, tempRect.get(), tempPoint.get());
    }
  }
  // The default region was ours to take; give it back.
  if (!region) area->put();

  copyBorderPixels(result.get(), frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, horizontalFrames,
                   verticalFrames);
  return result;
}

// Fills the borders by repeating each frame's outermost pixels, copying within the same bitmap.
// The sizes must be those the sheet was laid out with, because the frame positions are computed
// again from them. Returns the bitmap passed in, not a new one.
BitmapData* FlxBitmapDataUtil::copyBorderPixels(BitmapData* frames, int32_t frameWidth, int32_t frameHeight,
                                                int32_t spaceX, int32_t spaceY, int32_t borderX, int32_t borderY,
                                                int32_t horizontalFrames, int32_t verticalFrames) {
  // Columns first, then whole rows, so the corners take each frame's corner pixels.
  auto rect = make<Rectangle>(0, 0, 1, frames->get_height());
  auto point = make<Point>();
  for (int32_t i = 0; i < horizontalFrames; ++i) {
    // With 16-wide frames, spacing 2 and border 1, frame 1 has its first column at 21, copied to
    // 20, and its last at 36, copied to 37.
    rect->x = static_cast<double>(i) * (frameWidth + 2 * borderX + spaceX) + borderX;
    for (int32_t j = 0; j < borderX; ++j) {
      point->x = rect->x - j - 1;
      frames->copyPixels(frames, rect.get(), point.get());
    }
    rect->x += frameWidth - 1;
    for (int32_t j = 0; j < borderX; ++j) {
      point->x = rect->x + j + 1;
      frames->copyPixels(frames, rect.get(), point.get());
    }
  }

  point->setTo(0, 0);
  rect->setTo(0, 0, frames->get_width(), 1);
  for (int32_t i = 0; i < verticalFrames; ++i) {
    rect->y = static_cast<double>(i) * (frameHeight + 2 * borderY + spaceY) + borderY;
    for (int32_t j = 0; j < borderY; ++j) {
      point->y = rect->y - j - 1;
      frames->copyPixels(frames, rect.get(), point.get());
    }
    rect->y += frameHeight - 1;
    for (int32_t j = 0; j < borderY; ++j) {
      point->y = rect->y + j + 1;
      frames->copyPixels(frames, rect.get(), point.get());
    }
  }
  return frames;
}

// Draws brush at evenly spaced angles into a grid of square cells, filled row by row. For 16
// rotations the grid is 4 by 4 with 22.5 degrees between cells; for 10 it is 3 rows by 4 columns,
// and the two spare cells carry on at 360 and 396 degrees.
FlxBitmapDataUtil::BitmapRef FlxBitmapDataUtil::generateRotations(BitmapData* brush, int32_t rotations,
                                                                  bool antiAliasing, bool autoBuffer) {
  // A sheet needs at least one cell; fewer rotations would divide by zero.
  if (rotations < 1) rotations = 1;
  int32_t cell = std::max(brush->get_width(), brush->get_height());
  // Extra room so that turned corners are not cut off: the diagonal of a square is about 1.41
  // times its side.
  if (autoBuffer) cell = toInt32(cell * 1.5);

  const int32_t rows = toInt32(std::sqrt(static_cast<double>(rotations)));
  const int32_t columns = toInt32(std::ceil(static_cast<double>(rotations) / rows));
  auto result = make<BitmapData>(cell * columns, cell * rows, true, 0x00000000u);

  if (!matrix) matrix = make<FlxMatrix>();
  const double step = 360.0 / rotations;
  double angle = 0;
  const int32_t halfWidth = toInt32(brush->get_width() * 0.5);
  const int32_t halfHeight = toInt32(brush->get_height() * 0.5);
  const int32_t centre = toInt32(cell * 0.5);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      matrix->identity();
      // The order matters: centre the brush on the origin, rotate it there, then move it to the
      // middle of its cell. Rotating after the last move would swing it round the sheet's corner.
      matrix->translate(-halfWidth, -halfHeight);
      matrix->rotate(angle * (std::numbers::pi / 180));
      matrix->translate(static_cast<double>(cell) * c + centre, centre + static_cast<double>(cell) * r);
      angle += step;
      result->draw(brush, matrix.get(), nullptr, platform::display::BlendMode::NORMAL, nullptr, antiAliasing);
    }
  }
  return result;
}

// Four bytes per pixel, so 100 x 50 gives 20000. The width is widened before multiplying, so the
// product is not held to 32 bits.
double FlxBitmapDataUtil::getMemorySize(const BitmapData* bitmap) {
  return static_cast<double>(static_cast<int64_t>(bitmap->get_width()) * bitmap->get_height() * 4);
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxBitmapDataUtil, "flixel.util.FlxBitmapDataUtil") {
  c.staticField("matrix", &FlxBitmapDataUtil::matrix);
  c.staticMethod("merge", &FlxBitmapDataUtil::merge);
  c.staticMethod("mergeColorComponent", &FlxBitmapDataUtil::mergeColorComponent);
  c.staticMethod("compare", &FlxBitmapDataUtil::compare);
  c.staticMethod("getDiff", &FlxBitmapDataUtil::getDiff);
  c.staticMethod("replaceColor", &FlxBitmapDataUtil::replaceColor, {platform::rt::Value(false), platform::rt::Value()});
  c.staticMethod("addSpacesAndBorders", &FlxBitmapDataUtil::addSpacesAndBorders,
                 {platform::rt::Value(), platform::rt::Value(), platform::rt::Value(), platform::rt::Value()});
  c.staticMethod("copyBorderPixels", &FlxBitmapDataUtil::copyBorderPixels);
  c.staticMethod("generateRotations", &FlxBitmapDataUtil::generateRotations,
                 {platform::rt::Value(16), platform::rt::Value(false), platform::rt::Value(false)});
  c.staticMethod("getMemorySize", &FlxBitmapDataUtil::getMemorySize);
}

// Makes the shared matrix at start-up; generateRotations makes it itself if it is still null.
RT_STATIC_INIT(FlxBitmapDataUtil, 0) {
  flixel::util::FlxBitmapDataUtil::matrix = platform::rt::make<flixel::math::FlxMatrix>();
}
