/*
 * Checks gradients at two levels: the setup that turns a colour list into stop positions,
 * opacities and a box matrix, and the bitmaps, colour arrays and overlays made from such lists.
 * Expected pixels are reasoned from geometry or read from a second bitmap built with the same
 * call, so no reference images are needed. Blended pixels get tolerances, while band remainders
 * and untouched areas are compared exactly. The last test goes through reflection, where colours
 * travel as plain signed integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/util/FlxGradient.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxColor;
using flixel::util::FlxGradient;
using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Colours are packed as 0xAARRGGBB, so alpha sits at shift 24 and blue at 0. The result is signed,
// which lets the tests subtract and compare channels without unsigned wrap-around.
int32_t channel(uint32_t c, int shift) { return static_cast<int32_t>((c >> shift) & 0xFF); }
int32_t red(uint32_t c) { return channel(c, 16); }
int32_t green(uint32_t c) { return channel(c, 8); }
int32_t blue(uint32_t c) { return channel(c, 0); }
int32_t alpha(uint32_t c) { return channel(c, 24); }

const std::vector<FlxColor> redToBlue{FlxColor::RED, FlxColor::BLUE};

}  // namespace

TEST(FlxGradientTest, StopPositions) {
  struct Case {
    size_t colours;
    std::vector<int32_t> ratio;
  };
  // Fewer than three colours give the plain pair 0 and 255. From three on, the step 255 / (n - 1)
  // is truncated first and then multiplied: five colours give a step of 63, so 63, 126, 189, and
  // the last stop is 255 itself, not 4 * 63 = 252.
  const Case cases[] = {
      {0, {0, 255}},      {1, {0, 255}},          {2, {0, 255}},
      {3, {0, 127, 255}}, {4, {0, 85, 170, 255}}, {5, {0, 63, 126, 189, 255}},
  };
  for (const auto& c : cases) {
    // The list length alone decides the ratios, so one repeated colour will do.
    std::vector<FlxColor> colours(c.colours, FlxColor::WHITE);
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, colours)->ratio, c.ratio) << c.colours;
  }
}

TEST(FlxGradientTest, StopOpacitiesAndBox) {
  // The trailing arguments are a band height of 5 and a rotation of 0. The first colour's alpha
  // byte 0x80 is 128, which becomes an opacity of 128 / 255.
  auto setup = FlxGradient::createGradientMatrix(100, 50, {FlxColor(0x80FF0000u), FlxColor(0xFF0000FFu)}, 5, 0);
  ASSERT_EQ(setup->alpha.size(), 2u);
  EXPECT_DOUBLE_EQ(setup->alpha[0], 128.0 / 255);
  EXPECT_DOUBLE_EQ(setup->alpha[1], 1.0);
  // The box spans one band of rows: 50 / 5.
  Matrix box;
  box.createGradientBox(100, 10, 0, 0, 0);
  EXPECT_TRUE(setup->matrix->equals(&box));
  Matrix turned;
  // With band height and rotation left out, the box has the full 50 rows and is turned by 90
  // degrees, given to the matrix in radians.
  turned.createGradientBox(100, 50, 90 * std::numbers::pi / 180, 0, 0);
  EXPECT_TRUE(FlxGradient::createGradientMatrix(100, 50, redToBlue)->matrix->equals(&turned));
}

TEST(FlxGradientTest, EmptySizeGivesOnePixel) {
  // Width and height are raised to 1 independently: {0, 5} must come out as 1 x 5, not 1 x 1.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{-3, -3}}) {
    auto b = FlxGradient::createGradientBitmapData(w, h, redToBlue);
    EXPECT_EQ(b->get_width(), w < 1 ? 1 : w);
    EXPECT_EQ(b->get_height(), h < 1 ? 1 : h);
    EXPECT_TRUE(b->get_transparent());
  }
}

TEST(FlxGradientTest, DirectionFollowsRotation) {
  struct Case {
    int32_t rotation;
    int32_t redX, redY, blueX, blueY;  // where each end colour shows
  };
  const Case cases[] = {
      {0, 0, 20, 39, 20},    // left to right
      {90, 20, 0, 20, 39},   // top to bottom (the default)
      {180, 39, 20, 0, 20},  // right to left
      {270, 20, 39, 20, 0},  // bottom to top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    // One pixel of 40 moves the blend by about 255 / 40, or 6 levels, so an edge pixel need not
    // hold the pure end colour. The limits 240 and 15 leave room for that.
    auto b = FlxGradient::createGradientBitmapData(40, 40, redToBlue, 1, c.rotation);
    uint32_t r = b->getPixel32(c.redX, c.redY);
    uint32_t bl = b->getPixel32(c.blueX, c.blueY);
    EXPECT_GE(red(r), 240);
    EXPECT_LE(blue(r), 15);
    EXPECT_GE(blue(bl), 240);
    EXPECT_LE(red(bl), 15);
    EXPECT_EQ(alpha(r), 255);
    // Across the gradient nothing changes.
    if (c.rotation % 180 == 0)
      EXPECT_EQ(b->getPixel32(c.redX, 0), b->getPixel32(c.redX, 39));
    else
      EXPECT_EQ(b->getPixel32(0, c.redY), b->getPixel32(39, c.redY));
  }
}

TEST(FlxGradientTest, RowsBlendSteadily) {
  auto b = FlxGradient::createGradientBitmapData(4, 64, redToBlue);
  // Neighbouring rows may round to the same level, so the comparison is not strict. Green must
  // stay 0 because neither end colour has any.
  for (int32_t y = 1; y < 64; ++y) {
    EXPECT_LE(red(b->getPixel32(0, y)), red(b->getPixel32(0, y - 1))) << y;
    EXPECT_GE(blue(b->getPixel32(0, y)), blue(b->getPixel32(0, y - 1))) << y;
    EXPECT_EQ(green(b->getPixel32(0, y)), 0);
  }
  // Row 32 is the first of the lower half. Its centre lies at 32.5 / 64, which gives a blue of
  // about 129 and a red of about 126, both within 6 of 127.
  uint32_t mid = b->getPixel32(0, 32);
  EXPECT_NEAR(red(mid), 127, 6);
  EXPECT_NEAR(blue(mid), 127, 6);
}

TEST(FlxGradientTest, LinearLightBlendsBrighterInTheMiddle) {
  auto stored = FlxGradient::createGradientBitmapData(4, 64, redToBlue, 1, 90, true);
  // The final argument picks the blend: true mixes the stored channel values, false mixes in
  // linear light. Half intensity in linear light is stored as about 188 against about 127, so a
  // margin of 30 tells the two apart. The ends must look alike in both.
  auto linear = FlxGradient::createGradientBitmapData(4, 64, redToBlue, 1, 90, false);
  EXPECT_GT(red(linear->getPixel32(0, 32)), red(stored->getPixel32(0, 32)) + 30);
  EXPECT_GE(red(linear->getPixel32(0, 0)), 240);
  EXPECT_GE(blue(linear->getPixel32(0, 63)), 240);
}

TEST(FlxGradientTest, StopAlphasFade) {
  // Over 50 rows the alpha climbs by about 5 a row, so the first and last rows fall within 10 of
  // fully clear and fully opaque.
  auto b = FlxGradient::createGradientBitmapData(2, 50, {FlxColor(0x00000000u), FlxColor::BLACK});
  EXPECT_LE(alpha(b->getPixel32(0, 0)), 10);
  EXPECT_GE(alpha(b->getPixel32(0, 49)), 245);
  for (int32_t y = 1; y < 50; ++y) EXPECT_GE(alpha(b->getPixel32(0, y)), alpha(b->getPixel32(0, y - 1))) << y;
}

TEST(FlxGradientTest, BandsCoverChunkRowsAndTheRestTakesTheLastColour) {
  // Ten rows hold 10 / 3 = 3 whole bands, rows 0 to 8. Row 9 is left over and is filled with plain
  // blue.
  auto b = FlxGradient::createGradientBitmapData(10, 10, redToBlue, 3);
  ASSERT_EQ(b->get_height(), 10);
  for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(b->getPixel32(x, 9), 0xFF0000FFu) << x;
  // Rows of one band must match its first row exactly, since a band is one blended row repeated.
  for (int32_t band = 0; band < 3; ++band)
    for (int32_t k = 1; k < 3; ++k)
      EXPECT_EQ(b->getPixel32(4, band * 3 + k), b->getPixel32(4, band * 3)) << band << " " << k;
  EXPECT_GT(red(b->getPixel32(0, 0)), blue(b->getPixel32(0, 0)));
  EXPECT_GT(blue(b->getPixel32(0, 6)), red(b->getPixel32(0, 6)));
  // Bands taller than the bitmap leave it all to the last colour.
  auto tall = FlxGradient::createGradientBitmapData(3, 4, redToBlue, 5);
  // 4 / 5 gives no whole band, so the remainder is the entire bitmap.
  EXPECT_EQ(tall->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(tall->getPixel32(2, 3), 0xFF0000FFu);
}

TEST(FlxGradientTest, NoColoursGiveATransparentBitmap) {
  // Band height 3 leaves row 9 over, which would normally take the last colour. With an empty list
  // there is none to take, so that path needs its own check beside the plain one.
  for (int32_t chunk : {1, 3}) {
    auto b = FlxGradient::createGradientBitmapData(10, 10, {}, chunk);
    EXPECT_EQ(b->getPixel32(0, 0), 0u) << chunk;
    EXPECT_EQ(b->getPixel32(9, 9), 0u) << chunk;
  }
}

TEST(FlxGradientTest, BandHeightBelowOneIsOneRow) {
  auto plain = FlxGradient::createGradientBitmapData(4, 16, redToBlue, 1);
  // Zero and negative heights are treated as 1, so the result must equal the unbanded gradient row
  // by row.
  for (int32_t chunk : {0, -2}) {
    auto b = FlxGradient::createGradientBitmapData(4, 16, redToBlue, chunk);
    for (int32_t y = 0; y < 16; ++y) EXPECT_EQ(b->getPixel32(1, y), plain->getPixel32(1, y)) << chunk << " " << y;
  }
}

TEST(FlxGradientTest, ArrayIsTheFirstColumn) {
  // A width of 0 still yields 20 colours, because the bitmap behind the array is at least one
  // pixel wide.
  for (int32_t w : {0, 1, 7}) {
    auto colours = FlxGradient::createGradientArray(w, 20, redToBlue);
    ASSERT_EQ(colours.size(), 20u) << w;
    auto b = FlxGradient::createGradientBitmapData(w, 20, redToBlue);
    for (int32_t y = 0; y < 20; ++y) EXPECT_EQ(colours[static_cast<size_t>(y)].bits(), b->getPixel32(0, y));
  }
}

TEST(FlxGradientTest, OverlayIsClampedToTheDestinationAndClipped) {
  auto dest = make<BitmapData>(50, 30, true, 0xFF00FF00u);
  const std::vector<FlxColor> colours{FlxColor::RED, FlxColor::BLUE};
  // The requested 100 x 100 is larger than the destination and is cut to 50 x 30 before the
  // gradient is made. The returned pointer is the destination itself, not a copy.
  BitmapData* out = FlxGradient::overlayGradientOnBitmapData(dest.get(), 100, 100, colours, 10, 5);
  EXPECT_EQ(out, dest.get());
  EXPECT_EQ(dest->getPixel32(9, 10), 0xFF00FF00u);
  EXPECT_EQ(dest->getPixel32(20, 4), 0xFF00FF00u);
  // A 50 x 30 gradient starting at (10, 5): its rows 0..24 show, the rest is cut.
  auto expected = FlxGradient::createGradientBitmapData(50, 30, colours);
  EXPECT_EQ(dest->getPixel32(10, 5), expected->getPixel32(0, 0));
  // Destination (49, 29) less the offset (10, 5) is gradient pixel (39, 24). This catches a
  // gradient that is clipped but not resized: row 24 is mostly blue out of 30 rows, but still
  // mostly red out of 100.
  EXPECT_EQ(dest->getPixel32(49, 29), expected->getPixel32(39, 24));
}

TEST(FlxGradientTest, OverlayBlendsByAlpha) {
  auto dest = make<BitmapData>(8, 8, true, 0xFF0000FFu);
  // Both stops are the same half-opaque red, so position has no influence. Over opaque blue, 128 /
  // 255 of red leaves about 127 of blue, and the result stays opaque.
  FlxGradient::overlayGradientOnBitmapData(dest.get(), 8, 8, {FlxColor(0x80FF0000u), FlxColor(0x80FF0000u)});
  uint32_t p = dest->getPixel32(4, 4);
  EXPECT_EQ(alpha(p), 255);
  EXPECT_NEAR(red(p), 128, 3);
  EXPECT_NEAR(blue(p), 127, 3);
}

TEST(FlxGradientTest, ReachableByName) {
  using platform::rt::Reflection;
  using platform::rt::Value;
  const auto* cls = Reflection::resolveClass("flixel.util.FlxGradient");
  ASSERT_NE(cls, nullptr);
  auto colours = make<platform::rt::Array>();
  // Opaque colours have the top bit set, so these become negative integers. The bits are kept,
  // which is what the reflected call has to turn back into colours.
  colours->items.emplace_back(static_cast<int32_t>(FlxColor::RED));
  colours->items.emplace_back(static_cast<int32_t>(FlxColor::LIME));
  colours->items.emplace_back(static_cast<int32_t>(FlxColor::BLUE));
  Value setup = Reflection::getStatic(*cls, "createGradientMatrix").asCallable()(10, 10, Value(colours));
  ASSERT_TRUE(setup.isObject());
  // Three stops put the middle one at 127, which shows that all three integers arrived as colours.
  EXPECT_EQ(Reflection::getField(*setup.asObject(), "ratio").asArray()->items[1].asInt(), 127);
  Value bmp = Reflection::getStatic(*cls, "createGradientBitmapData").asCallable()(0, 0, Value(colours));
  ASSERT_NE(bmp.as<BitmapData>(), nullptr);
  EXPECT_EQ(bmp.as<BitmapData>()->get_width(), 1);
}
