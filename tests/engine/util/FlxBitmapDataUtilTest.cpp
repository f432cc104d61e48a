/*
 * Checks pixel work on bitmaps: weighted merging, comparing, replacing colours, spacing out frames
 * and drawing rotated copies, together with the setters and queries for colour transforms. Source
 * bitmaps are either one flat colour or numbered, where each pixel holds its own coordinates, so a
 * test can name the source pixel that must arrive at a given place. Colours are written as packed
 * words with alpha in the high byte, then red, green and blue. merge changes the rectangle and
 * point it is given, so the tests build new ones for each merge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxBitmapDataUtil;
using flixel::util::FlxColor;
using flixel::util::FlxColorTransformUtil;
using platform::display::BitmapData;
using platform::geom::ColorTransform;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

Ref<BitmapData> filled(int32_t w, int32_t h, uint32_t color) { return make<BitmapData>(w, h, true, color); }

// Every pixel tells where it came from: 0xFF, x, y, 0x7F.
Ref<BitmapData> numbered(int32_t w, int32_t h) {
  // x sits in the red byte and y in the green, so pixel (2, 3) reads 0xFF02037F. Each coordinate
  // has one byte, so sides must not exceed 256 or the numbers would spill into the next channel.
  auto b = make<BitmapData>(w, h, true, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b->setPixel32(x, y, 0xFF00007Fu | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8);
  return b;
}
// The packing must stay the same as in numbered, because the tests compare this value with pixels
// copied out of such a bitmap.
uint32_t numberOf(int32_t x, int32_t y) {
  return 0xFF00007Fu | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8;
}

}  // namespace

TEST(FlxBitmapDataUtilTest, ChannelArithmetic) {
  struct Case {
    int32_t source, dest, multiplier, expected;
  };
  // The multiplier runs from 0, which keeps dest, to 256, which takes source whole. The fraction
  // is dropped: 255 over 0 at 64 gives 255 * 64 / 256 = 63.75, so 63.
  const Case merges[] = {{200, 100, 128, 150}, {200, 100, 256, 200}, {200, 100, 0, 100},
                         {255, 0, 64, 63},     {0, 255, 192, 63},    {17, 17, 100, 17}};
  for (const auto& c : merges)
    EXPECT_EQ(FlxBitmapDataUtil::mergeColorComponent(c.source, c.dest, c.multiplier), c.expected)
        << c.source << " " << c.dest << " " << c.multiplier;
  // A negative difference wraps within a byte: 5 - 10 = -5, and -5 + 256 = 251.
  EXPECT_EQ(FlxBitmapDataUtil::getDiff(5, 10), 251);
  EXPECT_EQ(FlxBitmapDataUtil::getDiff(10, 5), 5);
  EXPECT_EQ(FlxBitmapDataUtil::getDiff(7, 7), 0);
}

TEST(FlxBitmapDataUtilTest, MergeClipsTheCallersRectangleAndPoint) {
  auto source = filled(10, 10, 0xFF0000FFu);
  auto dest = filled(10, 10, 0xFFFF0000u);
  auto rect = make<Rectangle>(-5, 0, 10, 10);
  auto point = make<Point>(0, 0);
  FlxBitmapDataUtil::merge(source.get(), rect.get(), dest.get(), point.get(), 256, 256, 256, 256);
  // The rectangle begins 5 pixels left of the source. Its x moves to 0, its width falls from 10 to
  // 5, and the destination point moves right by the same 5, so columns 0 to 4 of dest stay red.
  EXPECT_EQ(rect->x, 0);
  EXPECT_EQ(rect->width, 5);
  EXPECT_EQ(point->x, 5);
  EXPECT_EQ(dest->getPixel32(4, 3), 0xFFFF0000u);
  EXPECT_EQ(dest->getPixel32(5, 3), 0xFF0000FFu);
  EXPECT_EQ(dest->getPixel32(9, 9), 0xFF0000FFu);

  // A negative destination moves the source start instead.
  auto rect2 = make<Rectangle>(0, 0, 10, 10);
  auto point2 = make<Point>(-3, -2);
  FlxBitmapDataUtil::merge(source.get(), rect2.get(), dest.get(), point2.get(), 256, 256, 256, 256);
  // The point (-3, -2) becomes (0, 0) and the source start moves by (3, 2). That leaves 10 - 3 = 7
  // columns and 10 - 2 = 8 rows, all written back into the caller's objects.
  EXPECT_EQ(rect2->x, 3);
  EXPECT_EQ(rect2->y, 2);
  EXPECT_EQ(rect2->width, 7);
  EXPECT_EQ(rect2->height, 8);
  EXPECT_EQ(point2->x, 0);
  EXPECT_EQ(point2->y, 0);
}

TEST(FlxBitmapDataUtilTest, MergeWeighsEachChannel) {
  auto source = numbered(4, 4);
  auto dest = filled(6, 6, 0x80204060u);
  auto rect = make<Rectangle>(0, 0, 4, 4);
  auto point = make<Point>(1, 1);
  // The multipliers are for red, green, blue and alpha in that order. The point (1, 1) sends
  // source (2, 3) to (3, 4), where green becomes (3 * 128 + 64 * 128) / 256 = 33.5, cut to 33.
  FlxBitmapDataUtil::merge(source.get(), rect.get(), dest.get(), point.get(), 256, 128, 0, 256);
  // Source pixel (2, 3): red 2 taken whole, green half of 3 and 0x40, blue kept, alpha from the source.
  EXPECT_EQ(dest->getPixel32(3, 4), FlxColor::fromRGB(2, (3 + 0x40) / 2, 0x60, 0xFF).bits());
  // The 4 x 4 area starts at (1, 1) and so ends at (4, 4); the two corners tested here lie just
  // outside it.
  EXPECT_EQ(dest->getPixel32(0, 0), 0x80204060u);
  EXPECT_EQ(dest->getPixel32(5, 5), 0x80204060u);
}

TEST(FlxBitmapDataUtilTest, MergeWithNoOverlapDrawsNothing) {
  struct Case {
    double rx, ry, rw, rh, px, py;
  };
  // The area comes out empty in a different way each time: the point is past the right or the
  // bottom edge, the rectangle starts past the source, the width is negative, or clipping on the
  // left of the source or of the destination uses up all 4 columns.
  const Case cases[] = {{0, 0, 4, 4, 10, 0}, {0, 0, 4, 4, 0, 10}, {4, 0, 4, 4, 0, 0},
                        {0, 0, -1, 4, 0, 0}, {-4, 0, 4, 4, 0, 0}, {0, 0, 4, 4, -4, 0}};
  for (const auto& c : cases) {
    auto source = filled(4, 4, 0xFFFFFFFFu);
    auto dest = filled(4, 4, 0x00000000u);
    auto rect = make<Rectangle>(c.rx, c.ry, c.rw, c.rh);
    auto point = make<Point>(c.px, c.py);
    FlxBitmapDataUtil::merge(source.get(), rect.get(), dest.get(), point.get(), 256, 256, 256, 256);
    // Comparing with an untouched clear bitmap covers all 16 pixels at once; 0 means that none
    // differ.
    EXPECT_EQ(FlxBitmapDataUtil::compare(dest.get(), filled(4, 4, 0).get()), Value(0)) << c.rx << " " << c.px;
  }
}

TEST(FlxBitmapDataUtilTest, CompareCodes) {
  auto a = filled(10, 10, 0xFF102030u);
  EXPECT_EQ(FlxBitmapDataUtil::compare(a.get(), a.get()), Value(0));
  // These bitmaps differ in colour too, yet a size mismatch is answered with a code and not with
  // an image: -3 for the width, -4 for the height.
  EXPECT_EQ(FlxBitmapDataUtil::compare(a.get(), filled(12, 10, 0).get()), Value(-3));
  EXPECT_EQ(FlxBitmapDataUtil::compare(a.get(), filled(10, 12, 0).get()), Value(-4));
  EXPECT_EQ(FlxBitmapDataUtil::compare(a.get(), filled(10, 10, 0xFF102030u).get()), Value(0));
}

TEST(FlxBitmapDataUtilTest, CompareBuildsADifferenceImage) {
  struct Case {
    uint32_t p1, p2, diff;
  };
  // Each channel is p1 - p2, wrapped within a byte, and the result is made opaque when colours
  // differ: 0x10 - 0x20 gives 0xF0. If only alpha differs, the pixel is white with the wrapped
  // alpha difference, 0x40 - 0x80 = 0xC0. In the last case 5 - 1 = 4 shows in blue and the alpha
  // difference is lost.
  const Case cases[] = {
      {0xFF102030u, 0xFF203040u, 0xFFF0F0F0u},
      {0x40FFFFFFu, 0x80FFFFFFu, 0xC0FFFFFFu},
      {0xFF203040u, 0xFF102030u, 0xFF101010u},
      // Colour differences win over an alpha difference.
      {0x10000005u, 0x20000001u, 0xFF000004u},
  };
  for (const auto& c : cases) {
    auto a = filled(3, 2, 0xFF000000u);
    auto b = filled(3, 2, 0xFF000000u);
    a->setPixel32(2, 1, c.p1);
    b->setPixel32(2, 1, c.p2);
    Value v = FlxBitmapDataUtil::compare(a.get(), b.get());
    auto diff = v.as<BitmapData>();
    ASSERT_NE(diff, nullptr) << std::hex << c.p1;
    EXPECT_TRUE(diff->get_transparent());
    EXPECT_EQ(diff->getPixel32(2, 1), c.diff) << std::hex << c.p1;
    // Matching pixels come out fully clear, although both inputs hold opaque black there.
    EXPECT_EQ(diff->getPixel32(0, 0), 0u);
  }
}

// The result has three states, and an empty list is ambiguous on its own: with positions asked it
// means no match, without them it means that something was changed. A caller has to read it
// together with the flag it passed.
TEST(FlxBitmapDataUtilTest, ReplaceColorResults) {
  auto b = filled(4, 3, 0xFF000000u);
  // Absent colour, positions not asked: null.
  EXPECT_FALSE(FlxBitmapDataUtil::replaceColor(b.get(), FlxColor(0xFFFF0000u), FlxColor::BLUE).has_value());
  // Absent, positions asked: an empty list.
  auto none = FlxBitmapDataUtil::replaceColor(b.get(), FlxColor(0xFFFF0000u), FlxColor::BLUE, true);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());

  b->setPixel32(1, 0, 0xFFFF0000u);
  b->setPixel32(3, 2, 0xFFFF0000u);
  b->setPixel32(0, 1, 0x00FF0000u);  // only the alpha differs: no match
  auto found = FlxBitmapDataUtil::replaceColor(b.get(), FlxColor(0xFFFF0000u), FlxColor::BLUE, true);
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0]->x, 1);
  EXPECT_EQ((*found)[0]->y, 0);
  EXPECT_EQ((*found)[1]->x, 3);
  EXPECT_EQ((*found)[1]->y, 2);
  // The points belong to the caller by now, so they go back to their pool with put only after
  // their coordinates have been read.
  for (auto& p : *found) p->put();
  EXPECT_EQ(b->getPixel32(1, 0), 0xFF0000FFu);
  EXPECT_EQ(b->getPixel32(3, 2), 0xFF0000FFu);
  EXPECT_EQ(b->getPixel32(0, 1), 0x00FF0000u);

  // Changed, positions not asked: an empty list.
  auto changed = FlxBitmapDataUtil::replaceColor(b.get(), FlxColor::BLUE, FlxColor::LIME);
  ASSERT_TRUE(changed.has_value());
  EXPECT_TRUE(changed->empty());
  EXPECT_EQ(b->getPixel32(3, 2), 0xFF00FF00u);
}

TEST(FlxBitmapDataUtilTest, ReplaceColorWithinARectangle) {
  auto b = filled(6, 6, 0xFF000000u);
  auto rect = FlxRect::get(2.7, 1.2, 2.9, 10);  // truncated to (2, 1), 2 x 10
  auto found = FlxBitmapDataUtil::replaceColor(b.get(), FlxColor::BLACK, FlxColor::WHITE, true, rect);
  ASSERT_TRUE(found.has_value());
  // Two columns, and rows 1..5 (the span is cut to the height but starts at 1).
  EXPECT_EQ(found->size(), 10u);
  for (auto& p : *found) p->put();
  rect->put();
  // Position and size are cut separately: 2.7 and 2.9 both become 2, so columns 2 and 3 change.
  // Adding first would give 5.6 and reach past column 4, which must stay black.
  EXPECT_EQ(b->getPixel32(2, 1), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(3, 5), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(1, 1), 0xFF000000u);
  EXPECT_EQ(b->getPixel32(4, 1), 0xFF000000u);
  EXPECT_EQ(b->getPixel32(2, 0), 0xFF000000u);
}

TEST(FlxBitmapDataUtilTest, AddSpacesAndBordersLaysOutFramesWithEdgeCopies) {
  auto sheet = numbered(64, 32);
  auto frame = FlxPoint::get(32, 32);
  auto spacing = FlxPoint::get(2, 2);
  auto border = FlxPoint::get(1, 1);
  auto out = FlxBitmapDataUtil::addSpacesAndBorders(sheet.get(), frame, spacing, border);
  frame->put();
  spacing->put();
  border->put();
  // Each frame takes 32 + 2 * 1 = 34 pixels with its borders, and a gap of 2 stands only between
  // frames: 34 + 2 + 34 = 70 wide. The single row has no gap, so it is 34 high. Frame 1 therefore
  // starts at 34 + 2 + 1 = 37.
  ASSERT_EQ(out->get_width(), 70);
  ASSERT_EQ(out->get_height(), 34);
  struct Probe {
    int32_t x, y;
    uint32_t expected;
  };
  const Probe probes[] = {
      {1, 1, numberOf(0, 0)},      // frame 0 at x 1
      {32, 32, numberOf(31, 31)},  // its last pixel
      {37, 1, numberOf(32, 0)},    // frame 1 at x 37
      {68, 32, numberOf(63, 31)},
      {0, 5, numberOf(0, 4)},    // left border repeats the first column
      {33, 5, numberOf(31, 4)},  // right border repeats the last column
      {36, 5, numberOf(32, 4)},
      {69, 5, numberOf(63, 4)},
      {10, 0, numberOf(9, 0)},    // top border repeats the first row
      {10, 33, numberOf(9, 31)},  // bottom border repeats the last row
      {0, 0, numberOf(0, 0)},     // corners take the corner pixels
      {33, 33, numberOf(31, 31)},
      {69, 0, numberOf(63, 0)},
      {34, 5, 0u},  // the spacing stays clear
      {35, 20, 0u},
  };
  for (const auto& p : probes) EXPECT_EQ(out->getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(FlxBitmapDataUtilTest, AddSpacesAndBordersOfARegion) {
  auto sheet = numbered(20, 20);
  auto region = FlxRect::get(4, 6, 8, 4);
  auto frame = FlxPoint::get(4, 4);
  auto out = FlxBitmapDataUtil::addSpacesAndBorders(sheet.get(), frame, nullptr, nullptr, region);
  // The 8 x 4 region holds two 4 x 4 frames side by side. With null spacing and border nothing is
  // added, so output (7, 3) is source (4 + 7, 6 + 3) = (11, 9).
  EXPECT_EQ(out->get_width(), 8);
  EXPECT_EQ(out->get_height(), 4);
  EXPECT_EQ(out->getPixel32(0, 0), numberOf(4, 6));
  EXPECT_EQ(out->getPixel32(7, 3), numberOf(11, 9));
  // The caller's region is not taken from them.
  EXPECT_EQ(region->x, 4);
  region->put();
  frame->put();
  // No frame size: one frame of the whole bitmap, unchanged.
  auto whole = FlxBitmapDataUtil::addSpacesAndBorders(sheet.get());
  EXPECT_EQ(FlxBitmapDataUtil::compare(whole.get(), sheet.get()), Value(0));
}

TEST(FlxBitmapDataUtilTest, GenerateRotationsGrid) {
  struct Case {
    int32_t w, h, rotations;
    bool autoBuffer;
    int32_t cell, columns, rows;
  };
  // The columns agree with the square root of the count rounded up, and the rows with what is then
  // needed: 10 gives 4 columns and 3 rows, so 12 cells for 10 rotations. Without autoBuffer a cell
  // is as wide as the longer side, 8 for 8 x 6. With it, 10 x 20 gets 30, more than its diagonal
  // of about 22.4, so a turned brush fits.
  const Case cases[] = {
      {10, 10, 16, false, 10, 4, 4}, {10, 10, 10, false, 10, 4, 3}, {10, 20, 16, true, 30, 4, 4},
      {8, 6, 1, false, 8, 1, 1},     {8, 6, 2, false, 8, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotations);
    auto brush = filled(c.w, c.h, 0xFFFF0000u);
    auto sheet = FlxBitmapDataUtil::generateRotations(brush.get(), c.rotations, false, c.autoBuffer);
    EXPECT_EQ(sheet->get_width(), c.cell * c.columns);
    EXPECT_EQ(sheet->get_height(), c.cell * c.rows);
    // Every cell is drawn, those past the count too.
    for (int32_t r = 0; r < c.rows; ++r)
      for (int32_t col = 0; col < c.columns; ++col)
        EXPECT_EQ(sheet->getPixel32(col * c.cell + c.cell / 2, r * c.cell + c.cell / 2), 0xFFFF0000u) << r << col;
  }
}

TEST(FlxBitmapDataUtilTest, GenerateRotationsTurnsClockwise) {
  // Left half red, right half blue.
  auto brush = filled(10, 10, 0xFFFF0000u);
  auto right = make<Rectangle>(5, 0, 5, 10);
  brush->fillRect(right.get(), 0xFF0000FFu);
  // Four rotations make steps of 360 / 4 = 90 degrees, filling a 2 x 2 grid of 10-pixel cells from
  // left to right and then down. Probe (15, 2) is thus point (5, 2) in the 90 degree cell.
  auto sheet = FlxBitmapDataUtil::generateRotations(brush.get(), 4);
  ASSERT_EQ(sheet->get_width(), 20);
  ASSERT_EQ(sheet->get_height(), 20);
  struct Probe {
    int32_t x, y;
    uint32_t expected;
  };
  const Probe probes[] = {
      {2, 5, 0xFFFF0000u},   {7, 5, 0xFF0000FFu},   // 0 degrees: as drawn
      {15, 2, 0xFFFF0000u},  {15, 7, 0xFF0000FFu},  // 90: red on top
      {2, 15, 0xFF0000FFu},  {7, 15, 0xFFFF0000u},  // 180: mirrored
      {15, 12, 0xFF0000FFu}, {15, 17, 0xFFFF0000u}  // 270: red below
  };
  for (const auto& p : probes) EXPECT_EQ(sheet->getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
}

// A count of 0 ends up as a grid of one cell, so the sheet is as large as the brush and not empty.
TEST(FlxBitmapDataUtilTest, GenerateRotationsWithoutCountStillMakesACell) {
  auto brush = filled(4, 4, 0xFFFFFFFFu);
  auto sheet = FlxBitmapDataUtil::generateRotations(brush.get(), 0);
  EXPECT_EQ(sheet->get_width(), 4);
  EXPECT_EQ(sheet->get_height(), 4);
}

TEST(FlxBitmapDataUtilTest, MemorySize) {
  // Each pixel counts as four bytes: 100 * 50 * 4 = 20000. A side of 0 makes the whole size 0.
  EXPECT_EQ(FlxBitmapDataUtil::getMemorySize(filled(100, 50, 0).get()), 20000.0);
  EXPECT_EQ(FlxBitmapDataUtil::getMemorySize(filled(0, 50, 0).get()), 0.0);
}

TEST(FlxColorTransformUtilTest, Setters) {
  auto t = make<ColorTransform>();
  // Both setters take red, green, blue, alpha and return the transform they were given, so calls
  // can be chained. A null transform comes back as null.
  EXPECT_EQ(FlxColorTransformUtil::setMultipliers(t.get(), 0.5, 0.25, 1, 0.75), t.get());
  EXPECT_EQ(t->redMultiplier, 0.5);
  EXPECT_EQ(t->greenMultiplier, 0.25);
  EXPECT_EQ(t->blueMultiplier, 1);
  EXPECT_EQ(t->alphaMultiplier, 0.75);
  EXPECT_EQ(FlxColorTransformUtil::setOffsets(t.get(), 10, -20, 30, -255), t.get());
  EXPECT_EQ(t->redOffset, 10);
  EXPECT_EQ(t->greenOffset, -20);
  EXPECT_EQ(t->blueOffset, 30);
  EXPECT_EQ(t->alphaOffset, -255);
  EXPECT_EQ(FlxColorTransformUtil::setMultipliers(nullptr, 1, 1, 1, 1), nullptr);
}

TEST(FlxColorTransformUtilTest, WhatDiffersFromNeutral) {
  // NaN equals neither the neutral multiplier 1 nor the neutral offset 0, so it has to count as a
  // difference. A check built on less-than or greater-than would miss it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    ColorTransform t;
    bool rgbMul, rgbaMul, rgbOff, rgbaOff;
  };
  // The constructor takes the four multipliers first, then the four offsets, each as red, green,
  // blue, alpha, with neutral defaults. An alpha-only change is what separates the queries: the
  // RGB one stays false while the RGBA one turns true.
  const Case cases[] = {
      {"neutral", ColorTransform(), false, false, false, false},
      {"alpha multiplier", ColorTransform(1, 1, 1, 0.5), false, true, false, false},
      {"blue multiplier", ColorTransform(1, 1, 0.9, 1), true, true, false, false},
      {"red offset", ColorTransform(1, 1, 1, 1, 5), false, false, true, true},
      {"alpha offset", ColorTransform(1, 1, 1, 1, 0, 0, 0, -1), false, false, false, true},
      {"NaN multiplier", ColorTransform(nan), true, true, false, false},
      {"NaN offset", ColorTransform(1, 1, 1, 1, 0, nan), false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FlxColorTransformUtil::hasRGBMultipliers(&c.t), c.rgbMul);
    EXPECT_EQ(FlxColorTransformUtil::hasRGBAMultipliers(&c.t), c.rgbaMul);
    EXPECT_EQ(FlxColorTransformUtil::hasRGBOffsets(&c.t), c.rgbOff);
    EXPECT_EQ(FlxColorTransformUtil::hasRGBAOffsets(&c.t), c.rgbaOff);
  }
}

TEST(FlxBitmapDataUtilTest, ReachableByName) {
  using platform::rt::Reflection;
  const auto* cls = Reflection::resolveClass("flixel.util.FlxBitmapDataUtil");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(Reflection::getStatic(*cls, "mergeColorComponent").asCallable()(200, 100, 128).asInt(), 150);
  auto a = filled(10, 10, 0);
  auto b = filled(12, 10, 0);
  // Bitmaps must be wrapped in a Value to pass through the call by name; the size code returns in
  // a Value too and is read as an integer.
  EXPECT_EQ(Reflection::getStatic(*cls, "compare").asCallable()(Value(a), Value(b)).asInt(), -3);
  EXPECT_TRUE(Reflection::getStatic(*cls, "matrix").isObject());
  const auto* ct = Reflection::resolveClass("flixel.util.FlxColorTransformUtil");
  ASSERT_NE(ct, nullptr);
  // Only alpha differs from neutral here, so the two queries must disagree. This would show if the
  // names were bound to the wrong functions.
  auto t = make<ColorTransform>(1, 1, 1, 0.5);
  EXPECT_FALSE(Reflection::getStatic(*ct, "hasRGBMultipliers").asCallable()(Value(t)).asBool());
  EXPECT_TRUE(Reflection::getStatic(*ct, "hasRGBAMultipliers").asCallable()(Value(t)).asBool());
}
