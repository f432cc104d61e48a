// CPU bitmaps: bounds rules, copies and blending, drawing through matrices,
// disposal, the version counter and PNG files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/display/Error.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Value.h"

using platform::display::BitmapData;
using platform::display::BitmapDataChannel;
using platform::display::BlendMode;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Takes the fill before the transparency flag, the reverse of the constructor's order, so tests
// can give a colour and leave the flag out. With no fill given the pixels are 0, whereas the
// constructor's own default is opaque white.
Ref<BitmapData> bitmap(int32_t w, int32_t h, uint32_t fill = 0, bool transparent = true) {
  return make<BitmapData>(w, h, transparent, fill);
}

// Each channel within `tolerance` of the expected pixel.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 1) {
  // Compares byte by byte, because a difference of whole numbers would mislead: 0x00010000 and
  // 0x0000FFFF are one apart as integers but 255 apart in two channels.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 255, e = (expected >> shift) & 255;
    if (std::abs(a - e) > tolerance) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "0x%08X is not near 0x%08X", actual, expected);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

// The process id keeps test runs going on at the same time from sharing a file. Only a name is
// built here; a test that creates the file has to remove it.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("dv_bitmap_" + std::to_string(::getpid()) + "_" + name)).string();
}

}  // namespace

// An opaque bitmap forces alpha to 255 both for the fill and for later writes, so 0x00112233 is
// stored as 0xFF112233 and 0x10445566 as 0xFF445566.
TEST(BitmapData, StartsFilledAndOpaqueBitmapsKeepFullAlpha) {
  auto t = bitmap(3, 2, 0x80112233);
  EXPECT_EQ(t->get_width(), 3);
  EXPECT_EQ(t->get_height(), 2);
  EXPECT_EQ(t->getPixel32(2, 1), 0x80112233u);
  EXPECT_EQ(t->getPixel(2, 1), 0x112233u);

  auto o = bitmap(2, 2, 0x00112233, false);
  EXPECT_EQ(o->getPixel32(0, 0), 0xFF112233u);
  o->setPixel32(1, 1, 0x10445566);
  EXPECT_EQ(o->getPixel32(1, 1), 0xFF445566u);

  // Skips the helper on purpose, so that the constructor's default transparency and fill are what
  // gets checked.
  auto white = make<BitmapData>(1, 1);
  EXPECT_EQ(white->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_TRUE(white->get_transparent());
  auto rect = white->get_rect();
  EXPECT_EQ(rect->width, 1);
  EXPECT_EQ(rect->height, 1);
}

TEST(BitmapData, SizesAreCheckedAtCreation) {
  // A negative size is clamped to zero and leaves an empty bitmap whose reads give 0. Only a size
  // above MAX_SIZE throws.
  EXPECT_EQ(bitmap(-4, 3)->get_width(), 0);
  EXPECT_EQ(bitmap(-4, 3)->getPixel32(0, 0), 0u);
  EXPECT_THROW(bitmap(BitmapData::MAX_SIZE + 1, 1), platform::display::Error);
}

TEST(BitmapData, ReadsOutsideGiveZeroAndWritesOutsideAreIgnored) {
  auto b = bitmap(4, 3, 0xFF102030);
  // Holds the first coordinate past each of the four edges, then the int32 extremes, where
  // computing a pixel index before checking the bounds would overflow. The minimum is written as a
  // subtraction because the literal 2147483648 does not fit an int.
  struct Case {
    int32_t x, y;
  } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-2147483647 - 1, 0}, {2147483647, 2147483647}};
  for (auto c : outside) {
    EXPECT_EQ(b->getPixel32(c.x, c.y), 0u) << c.x << "," << c.y;
    EXPECT_EQ(b->getPixel(c.x, c.y), 0u);
    uint64_t version = b->get_version();
    b->setPixel32(c.x, c.y, 0xFFFFFFFF);
    b->setPixel(c.x, c.y, 0xFFFFFF);
    EXPECT_EQ(b->get_version(), version) << "an ignored write is no change";
  }
  // Catches a write that wrapped into the next row: in a buffer four pixels wide, (4, 0) has the
  // same index as (0, 1).
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(b->getPixel32(x, y), 0xFF102030u);
}

TEST(BitmapData, SetPixelKeepsAlpha) {
  auto b = bitmap(1, 1, 0x40000000);
  // The top byte passed to setPixel is dropped: 0xFFABCDEF written over alpha 0x40 reads back as
  // 0x40ABCDEF.
  b->setPixel(0, 0, 0xFFABCDEF);
  EXPECT_EQ(b->getPixel32(0, 0), 0x40ABCDEFu);
}

TEST(BitmapData, GetPixelsIsAlphaFirstAndClipped) {
  auto b = bitmap(3, 2, 0);
  b->setPixel32(1, 0, 0x11223344);
  b->setPixel32(2, 0, 0x55667788);
  b->setPixel32(2, 1, 0x99AABBCC);
  // Covers columns 1 to 5 and rows -1 to 3, which clips to columns 1 and 2 of rows 0 and 1. That
  // is four pixels and 16 bytes; the clipped-off area adds no padding.
  auto r = make<Rectangle>(1, -1, 5, 5);
  std::vector<uint8_t> bytes = b->getPixels(r.get());
  std::vector<uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                   0,    0,    0,    0,    0x99, 0xAA, 0xBB, 0xCC};
  EXPECT_EQ(bytes, expected);

  auto copy = bitmap(3, 2, 0);
  // setPixels has to clip the rectangle just as getPixels did, or the bytes would land in other
  // pixels. Column 0 lies outside the rectangle and stays 0.
  copy->setPixels(r.get(), bytes);
  EXPECT_EQ(copy->getPixel32(2, 1), 0x99AABBCCu);
  EXPECT_EQ(copy->getPixel32(1, 0), 0x11223344u);
  EXPECT_EQ(copy->getPixel32(0, 0), 0u);
}

TEST(BitmapData, FillRectOverwritesAlphaAndClips) {
  auto b = bitmap(4, 4, 0xFFFFFFFF);
  // Clips to columns 0 and 1 of rows 2 and 3. The colour is translucent to show that filling
  // replaces pixels: blending it over white would leave alpha at 255.
  auto r = make<Rectangle>(-2, 2, 4, 10);
  b->fillRect(r.get(), 0x20FF0000);
  EXPECT_EQ(b->getPixel32(0, 2), 0x20FF0000u);
  EXPECT_EQ(b->getPixel32(1, 3), 0x20FF0000u);
  EXPECT_EQ(b->getPixel32(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(0, 1), 0xFFFFFFFFu);
  // A null rectangle fills nothing; it does not stand for the whole bitmap.
  b->fillRect(nullptr, 0);
  EXPECT_EQ(b->getPixel32(3, 3), 0xFFFFFFFFu);
}

TEST(BitmapData, CopyPixelsCopiesOrBlendsAndClips) {
  auto src = bitmap(2, 2, 0x80FF0000);
  auto dst = bitmap(3, 3, 0xFF0000FF);
  auto r = make<Rectangle>(0, 0, 2, 2);
  // Only the source's top left pixel fits at the last corner of the 3x3 target; the other three
  // are clipped away.
  auto at = make<Point>(2, 2);
  dst->copyPixels(src.get(), r.get(), at.get());
  EXPECT_EQ(dst->getPixel32(2, 2), 0x80FF0000u) << "a plain copy takes alpha too";
  EXPECT_EQ(dst->getPixel32(1, 1), 0xFF0000FFu);

  auto blended = bitmap(2, 2, 0xFF0000FF);
  at->setTo(0, 0);
  blended->copyPixels(src.get(), r.get(), at.get(), nullptr, nullptr, true);
  // Source alpha 0x80 is 128/255, so red becomes about 128 (0x80) and the blue beneath keeps
  // 127/255 of its 255, which is 0x7F. The tolerance allows for rounding.
  EXPECT_TRUE(near(blended->getPixel32(0, 0), 0xFF80007F));

  // A source rectangle starting left of the source moves the destination along.
  auto strip = bitmap(3, 1, 0);
  strip->setPixel32(0, 0, 0xFF000001);
  // Columns -1 to 1 of the source map to columns 0 to 2 of the target. Cutting off column -1 must
  // also advance the target by one, so source column 0 arrives at column 1 and target column 0
  // stays untouched.
  auto left = make<Rectangle>(-1, 0, 3, 1);
  auto dst2 = bitmap(3, 1, 0);
  at->setTo(0, 0);
  dst2->copyPixels(strip.get(), left.get(), at.get());
  EXPECT_EQ(dst2->getPixel32(0, 0), 0u);
  EXPECT_EQ(dst2->getPixel32(1, 0), 0xFF000001u);
}

TEST(BitmapData, CopyPixelsWithinOneBitmapReadsBeforeWriting) {
  auto b = bitmap(4, 1, 0);
  for (int32_t x = 0; x < 4; ++x) b->setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(x + 1));
  // Source columns 0 to 2 overlap target columns 1 to 3. A plain left to right copy would read
  // pixels it had just written and smear 1, 2, 3, 4 into 1, 1, 1, 1 instead of 1, 1, 2, 3.
  auto r = make<Rectangle>(0, 0, 3, 1);
  auto at = make<Point>(1, 0);
  b->copyPixels(b.get(), r.get(), at.get());
  EXPECT_EQ(b->getPixel32(0, 0), 0xFF000001u);
  EXPECT_EQ(b->getPixel32(1, 0), 0xFF000001u);
  EXPECT_EQ(b->getPixel32(2, 0), 0xFF000002u);
  EXPECT_EQ(b->getPixel32(3, 0), 0xFF000003u);
}

TEST(BitmapData, CopyPixelsToOpaqueForcesAlphaAndAlphaBitmapMasks) {
  // The colour has to survive an alpha of 0, which premultiplied storage would lose, so that the
  // opaque target can show it at full alpha.
  auto src = bitmap(1, 1, 0x00123456);
  auto dst = bitmap(1, 1, 0, false);
  auto r = make<Rectangle>(0, 0, 1, 1);
  auto at = make<Point>();
  dst->copyPixels(src.get(), r.get(), at.get());
  EXPECT_EQ(dst->getPixel32(0, 0), 0xFF123456u);

  auto opaque = bitmap(1, 1, 0xFFFF0000);
  // Only the mask's alpha counts: 255 times 128/255 gives 0x80, and its black colour leaves the
  // red alone.
  auto mask = bitmap(1, 1, 0x80000000);
  auto out = bitmap(1, 1, 0);
  out->copyPixels(opaque.get(), r.get(), at.get(), mask.get(), at.get());
  EXPECT_EQ(out->getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, CopyChannelMovesOneChannel) {
  auto src = bitmap(2, 1, 0);
  src->setPixel32(0, 0, 0x7F000000);
  src->setPixel32(1, 0, 0x00FF0000);
  auto dst = bitmap(2, 1, 0xFF112233);
  auto r = make<Rectangle>(0, 0, 2, 1);
  auto at = make<Point>();
  // The colour bytes of both target pixels stay 112233. The second pixel's alpha drops to 0, and
  // the next copy starts from that result.
  dst->copyChannel(src.get(), r.get(), at.get(), BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
  EXPECT_EQ(dst->getPixel32(0, 0), 0x7F112233u);
  EXPECT_EQ(dst->getPixel32(1, 0), 0x00112233u);
  // Source and target channels may differ: the red 0xFF of source pixel 1 replaces the blue 0x33,
  // while alpha keeps the 0 set by the copy before.
  dst->copyChannel(src.get(), r.get(), at.get(), BitmapDataChannel::RED, BitmapDataChannel::BLUE);
  EXPECT_EQ(dst->getPixel32(1, 0), 0x001122FFu);
}

TEST(BitmapData, ColorTransformAppliesToTheRectangle) {
  auto b = bitmap(2, 1, 0xFF808080);
  auto r = make<Rectangle>(0, 0, 1, 1);
  // Four multipliers come first, then four offsets, in the order red, green, blue, alpha. From
  // 0xFF808080, red is 128 + 10 = 0x8A, green 64 = 0x40, blue 0, and alpha 127.5 is cut down to
  // 0x7F, not rounded up.
  auto ct = make<ColorTransform>(1, 0.5, 0, 0.5, 10, 0, 0, 0);
  b->colorTransform(r.get(), ct.get());
  EXPECT_EQ(b->getPixel32(0, 0), 0x7F8A4000u);
  EXPECT_EQ(b->getPixel32(1, 0), 0xFF808080u);
}

TEST(BitmapData, DrawsBitmapsThroughMatrices) {
  auto src = bitmap(2, 2, 0);
  src->setPixel32(0, 0, 0xFFFF0000);
  src->setPixel32(1, 0, 0xFF00FF00);
  src->setPixel32(0, 1, 0xFF0000FF);
  src->setPixel32(1, 1, 0xFFFFFFFF);

  // Each expected colour follows from mapping the target pixel's centre back into the source.
  // Scaled by two, pixel (3, 1) has its centre at (3.5, 1.5), which maps to (1.75, 0.75), inside
  // source pixel (1, 0), the green one. In the quarter turn, (0.5, 0.5) maps back to (0.5, 1.5),
  // inside the blue pixel (0, 1).
  struct Case {
    const char* what;
    Matrix matrix;
    int32_t x, y;
    uint32_t expected;
  } cases[] = {
      {"identity", Matrix(), 1, 0, 0xFF00FF00},
      {"translated", Matrix(1, 0, 0, 1, 3, 1), 3, 2, 0xFF0000FF},
      {"scaled by two", Matrix(2, 0, 0, 2, 0, 0), 3, 1, 0xFF00FF00},
      {"scaled, far corner", Matrix(2, 0, 0, 2, 0, 0), 3, 3, 0xFFFFFFFF},
      // A quarter turn: (x, y) goes to (-y, x), shifted back into view.
      {"quarter turn", Matrix(0, 1, -1, 0, 2, 0), 0, 0, 0xFF0000FF},
      {"quarter turn, top right", Matrix(0, 1, -1, 0, 2, 0), 1, 0, 0xFFFF0000},
  };
  for (auto& c : cases) {
    // Each case gets a cleared target, so a pixel left by an earlier matrix cannot make a later
    // one pass.
    auto dst = bitmap(6, 6, 0);
    dst->draw(src.get(), &c.matrix);
    EXPECT_EQ(dst->getPixel32(c.x, c.y), c.expected) << c.what;
  }
  auto dst = bitmap(6, 6, 0);
  Matrix shift(1, 0, 0, 1, 3, 1);
  dst->draw(src.get(), &shift);
  // The shifted image starts at column 3, so this is the pixel just left of its edge.
  EXPECT_EQ(dst->getPixel32(2, 1), 0u) << "nothing outside the drawn area";
}

TEST(BitmapData, DrawSmoothingBlendsNeighbours) {
  auto src = bitmap(2, 1, 0);
  src->setPixel32(0, 0, 0xFF000000);
  src->setPixel32(1, 0, 0xFFFFFFFF);
  Matrix stretch(2, 0, 0, 1, 0, 0);
  auto nearest = bitmap(4, 1, 0);
  nearest->draw(src.get(), &stretch);
  // Without smoothing, the centre 1.5 maps back to 0.75, which still lies within source pixel 0,
  // so the result is pure black.
  EXPECT_EQ(nearest->getPixel32(1, 0), 0xFF000000u);
  auto smooth = bitmap(4, 1, 0);
  smooth->draw(src.get(), &stretch, nullptr, BlendMode::NORMAL, nullptr, true);
  // Pixel 1's centre lies a quarter of the way from black to white.
  EXPECT_TRUE(near(smooth->getPixel32(1, 0), 0xFF404040, 2));
  // The centre 2.5 maps back to 1.25, three quarters of the way between the source centres 0.5 and
  // 1.5, and 0.75 of 255 is about 191, or 0xBF.
  EXPECT_TRUE(near(smooth->getPixel32(2, 0), 0xFFBFBFBF, 2));
}

TEST(BitmapData, DrawHonoursColorTransformClipAndBlendModes) {
  auto src = bitmap(2, 2, 0xFF808080);
  // Adds 100 to blue only: 0x80 is 128, and 228 is 0xE4.
  auto ct = make<ColorTransform>(1, 1, 1, 1, 0, 0, 100, 0);
  // The clip is in target coordinates and leaves only column 1 open, so column 0 keeps its black
  // although the source covers it.
  auto clip = make<Rectangle>(1, 0, 1, 2);
  auto dst = bitmap(2, 2, 0xFF000000);
  dst->draw(src.get(), nullptr, ct.get(), BlendMode::NORMAL, clip.get());
  EXPECT_EQ(dst->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(dst->getPixel32(1, 1), 0xFF8080E4u);

  // `under` is the target's pixel and `over` the drawn one. SUBTRACT takes the drawn colour from
  // the target and stops at 0, as for blue 0x40 less 0x60. SCREEN turns 0x80 with 0x80 into 255 -
  // 127 * 127 / 255, about 0xC0. ERASE goes by the drawn alpha, so opaque black clears the pixel.
  struct Case {
    BlendMode mode;
    uint32_t under, over, expected;
  } cases[] = {
      {BlendMode::NORMAL, 0xFF204060, 0xFF806040, 0xFF806040},
      {BlendMode::ADD, 0xFF204060, 0xFF806040, 0xFFA0A0A0},
      {BlendMode::SUBTRACT, 0xFF806040, 0xFF204060, 0xFF602000},
      {BlendMode::MULTIPLY, 0xFF808080, 0xFF80FF00, 0xFF408000},
      {BlendMode::SCREEN, 0xFF000080, 0xFF008080, 0xFF0080C0},
      {BlendMode::LIGHTEN, 0xFF204060, 0xFF806040, 0xFF806060},
      {BlendMode::DARKEN, 0xFF204060, 0xFF806040, 0xFF204040},
      {BlendMode::DIFFERENCE, 0xFF204060, 0xFF806040, 0xFF602020},
      {BlendMode::ERASE, 0xFF204060, 0xFF000000, 0x00000000},
  };
  for (auto& c : cases) {
    auto under = bitmap(1, 1, c.under);
    auto over = bitmap(1, 1, c.over);
    under->draw(over.get(), nullptr, nullptr, c.mode);
    EXPECT_TRUE(near(under->getPixel32(0, 0), c.expected)) << platform::display::blendModeName(c.mode);
  }
}

// Source and target are one buffer here, so the draw has to work from the pixels as they were
// before it began. Column 0 moves to column 1, and what was in column 1 falls off the edge.
TEST(BitmapData, DrawIntoItselfReadsTheOldPixels) {
  auto b = bitmap(2, 1, 0);
  b->setPixel32(0, 0, 0xFFFF0000);
  Matrix shift(1, 0, 0, 1, 1, 0);
  b->draw(b.get(), &shift);
  EXPECT_EQ(b->getPixel32(1, 0), 0xFFFF0000u);
}

// The clone has pixels of its own, so a write to it leaves the original alone, and it takes over
// the opaque setting.
TEST(BitmapData, CloneIsIndependent) {
  auto a = bitmap(2, 2, 0xFF010203, false);
  auto b = a->clone();
  b->setPixel32(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(a->getPixel32(0, 0), 0xFF010203u);
  EXPECT_FALSE(b->get_transparent());
  EXPECT_EQ(b->get_width(), 2);
}

TEST(BitmapData, DisposedBitmapIsSafeToUse) {
  auto b = bitmap(4, 4, 0xFFFFFFFF);
  auto other = bitmap(4, 4, 0xFF00FF00);
  // Disposal has to change the version as well, or anything comparing versions would go on using
  // the old picture.
  uint64_t before = b->get_version();
  b->dispose();
  EXPECT_NE(b->get_version(), before);
  EXPECT_TRUE(b->get_disposed());
  EXPECT_EQ(b->get_width(), 0);
  EXPECT_EQ(b->get_height(), 0);
  auto r = make<Rectangle>(0, 0, 4, 4);
  auto at = make<Point>();
  // From here on each call has to be a quiet no-op, including the second dispose. The reads that
  // follow give 0 or an empty result, and a clone is empty too.
  b->setPixel32(0, 0, 1);
  b->fillRect(r.get(), 0xFF000000);
  b->copyPixels(other.get(), r.get(), at.get(), nullptr, nullptr, true);
  b->copyChannel(other.get(), r.get(), at.get(), 8, 8);
  b->draw(other.get());
  b->colorTransform(r.get(), make<ColorTransform>().get());
  b->dispose();
  EXPECT_EQ(b->getPixel32(0, 0), 0u);
  EXPECT_TRUE(b->getPixels(r.get()).empty());
  EXPECT_EQ(b->clone()->get_width(), 0);
  // Others can still read from it.
  other->copyPixels(b.get(), r.get(), at.get());
  // A disposed source has no area, so neither the copy nor the draw changes the green target.
  other->draw(b.get());
  EXPECT_EQ(other->getPixel32(0, 0), 0xFF00FF00u);
}

TEST(BitmapData, EveryPixelChangeGivesANewVersion) {
  auto src = bitmap(2, 2, 0xFFFF0000);
  auto r = make<Rectangle>(0, 0, 2, 2);
  auto at = make<Point>();
  auto ct = make<ColorTransform>(0.5);
  // All entries run in this order on one bitmap, so dispose has to stay last: after it the other
  // calls would be ignored and leave the version as it is.
  std::vector<std::pair<const char*, std::function<void(BitmapData&)>>> changes = {
      {"setPixel", [](BitmapData& b) { b.setPixel(0, 0, 1); }},
      {"setPixel32", [](BitmapData& b) { b.setPixel32(1, 1, 1); }},
      {"setPixels", [&](BitmapData& b) { b.setPixels(r.get(), std::vector<uint8_t>(16, 7)); }},
      {"fillRect", [&](BitmapData& b) { b.fillRect(r.get(), 0); }},
      {"copyPixels", [&](BitmapData& b) { b.copyPixels(src.get(), r.get(), at.get()); }},
      {"copyChannel", [&](BitmapData& b) { b.copyChannel(src.get(), r.get(), at.get(), 1, 4); }},
      {"draw", [&](BitmapData& b) { b.draw(src.get()); }},
      {"colorTransform", [&](BitmapData& b) { b.colorTransform(r.get(), ct.get()); }},
      {"writablePixels", [](BitmapData& b) { b.writablePixels()[0] = 5; }},
      {"dispose", [](BitmapData& b) { b.dispose(); }},
  };
  auto b = bitmap(2, 2, 0);
  for (auto& [what, change] : changes) {
    uint64_t before = b->get_version();
    change(*b);
    // Asks for a larger version, not just a different one, so versions can be relied on to grow
    // with each change.
    EXPECT_GT(b->get_version(), before) << what;
  }
  // Because two bitmaps do not share a version, the number alone can tell whose pixels were seen
  // last.
  EXPECT_NE(bitmap(1, 1)->get_version(), bitmap(1, 1)->get_version()) << "versions are unique across bitmaps";
}

TEST(BitmapData, PremultipliedBytesForTextures) {
  // Colours are scaled by alpha 128/255: red 255 becomes 0x80, and green 128 becomes about 64, or
  // 0x40. The bytes run red, green, blue, alpha, unlike the alpha-first order of getPixels.
  auto b = bitmap(1, 1, 0x80FF8000);
  std::vector<uint8_t> rgba;
  b->copyPremultipliedRGBA(rgba);
  ASSERT_EQ(rgba.size(), 4u);
  EXPECT_EQ(rgba[0], 0x80);
  EXPECT_EQ(rgba[1], 0x40);
  EXPECT_EQ(rgba[2], 0x00);
  EXPECT_EQ(rgba[3], 0x80);
}

TEST(BitmapData, PngRoundTripKeepsEveryChannel) {
  auto b = bitmap(3, 2, 0);
  b->setPixel32(0, 0, 0xFFFF0000);
  b->setPixel32(1, 0, 0x8000FF00);
  // With alpha 1, any premultiplying on the way to PNG and back would round these small colour
  // values away.
  b->setPixel32(2, 1, 0x01020304);
  std::vector<uint8_t> png = b->encodePng();
  ASSERT_GT(png.size(), 8u);
  // A PNG starts with a non-letter byte, so the letters of its signature begin at index 1.
  EXPECT_EQ(png[1], 'P');
  auto back = BitmapData::fromBytes(png);
  EXPECT_EQ(back->get_width(), 3);
  EXPECT_EQ(back->get_height(), 2);
  EXPECT_EQ(back->pixelData(), b->pixelData());

  std::string path = tempPath("round.png");
  b->savePng(path);
  auto loaded = BitmapData::fromFile(path);
  EXPECT_EQ(loaded->getPixel32(1, 0), 0x8000FF00u);
  std::filesystem::remove(path);

  // loadPng replaces the size, here from 1x1 to 3x2, but keeps the bitmap's own transparency
  // setting, so 0x01020304 is stored as 0xFF020304.
  auto opaque = bitmap(1, 1, 0, false);
  opaque->loadPng(png);
  EXPECT_EQ(opaque->get_width(), 3);
  EXPECT_EQ(opaque->getPixel32(2, 1), 0xFF020304u) << "an opaque bitmap stays opaque";
}

TEST(BitmapData, BrokenPngsThrowTheKitError) {
  std::vector<uint8_t> png = bitmap(4, 4, 0xFF336699)->encodePng();
  // Half the file still has the whole 8-byte signature, so this has to fail later than the garbage
  // case does.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  std::vector<uint8_t> corrupt = png;
  // The signature and header chunk fill the first 33 bytes and the closing chunk the last 12.
  // Starting at 40 leaves the size and format readable and damages what lies between.
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"truncated", truncated}, {"not a PNG", garbage}, {"corrupt", corrupt}, {"empty", {}}};
  for (auto& [what, bytes] : cases) {
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too; an
    // exception of another type still fails the test.
    try {
      BitmapData::fromBytes(bytes);
      ADD_FAILURE() << "decoded " << what;
    } catch (const platform::display::Error& e) {
      EXPECT_NE(std::string(e.what()), "") << what;
    }
  }
  auto kept = bitmap(2, 2, 0xFF00FF00);
  // The new picture has to be decoded in full before the old one is replaced, or a failed load
  // would lose the pixels.
  EXPECT_THROW(kept->loadPng(garbage), platform::display::Error);
  EXPECT_EQ(kept->getPixel32(1, 1), 0xFF00FF00u) << "a failed load changes nothing";

  // This path is never created. The error has to name it, so that a user can tell which file
  // failed.
  std::string missing = tempPath("missing.png");
  try {
    BitmapData::fromFile(missing);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const platform::display::Error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
}

TEST(BitmapData, ReachableByName) {
  using platform::rt::Reflection;
  using platform::rt::Value;
  // Gives only width and height, so the reflective constructor must fill in the defaults for the
  // remaining parameters.
  Value args[] = {Value(4), Value(2)};
  auto object = Reflection::createInstance("openfl.display.BitmapData", args);
  auto b = Ref<BitmapData>(dynamic_cast<BitmapData*>(object.get()));
  // The cast gives null for an object of another class, and the assertion stops the test before
  // `b` is dereferenced.
  ASSERT_TRUE(b);
  EXPECT_EQ(Reflection::getField(*b, "width").asInt(), 4);
  EXPECT_EQ(b->getPixel32(3, 1), 0xFFFFFFFFu) << "the default fill is opaque white";
  // A Value takes the colour as a signed int32, so 0x80102030 travels as a negative number with
  // the same bits and is cast back to unsigned after the read.
  Value set[] = {Value(1), Value(1), Value(static_cast<int32_t>(0x80102030))};
  Reflection::callMethod(*b, "setPixel32", set);
  Value get[] = {Value(1), Value(1)};
  EXPECT_EQ(static_cast<uint32_t>(Reflection::callMethod(*b, "getPixel32", get).asInt()), 0x80102030u);
}

namespace {

// A small picture with every alpha class, through PNG.
Ref<BitmapData> decodedPicture(bool transparent = true) {
  auto source = make<BitmapData>(3, 2, transparent, 0);
  const uint32_t colors[] = {0xFF102030u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0x4000FF00u, 0xC0123456u};
  // Fills row by row: index 4, for example, goes to (1, 1). If the source is opaque, each alpha
  // has already become 255 before encoding.
  for (int32_t i = 0; i < 6; ++i) source->setPixel32(i % 3, i / 3, colors[i]);
  auto png = source->encodePng();
  auto picture = BitmapData::fromBytes(png);
  if (!transparent) {
    // fromBytes takes no transparency flag, so an opaque picture is made by loading the PNG into
    // an empty opaque bitmap, which takes the PNG's size and stays opaque.
    auto opaque = make<BitmapData>(0, 0, false, 0);
    opaque->loadPng(png);
    return opaque;
  }
  return picture;
}

// Reads through getPixel32, so on a bitmap whose pixels were released it brings them back to stay.
// Later checks depend on that side effect.
std::vector<uint32_t> pixelsOf(const BitmapData& b) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x) out.push_back(b.getPixel32(x, y));
  return out;
}

}  // namespace

TEST(BitmapData, DecodedPicturesLetTheirPixelsGoAndDecodeThemAgainOnARead) {
  for (bool transparent : {true, false}) {
    auto picture = decodedPicture(transparent);
    // Reading before the first release does not hold the pixels, as the release below still
    // succeeds. Only a read that has to bring released pixels back makes them stay.
    const std::vector<uint32_t> before = pixelsOf(*picture);
    const uint64_t version = picture->get_version();
    ASSERT_TRUE(picture->releasePixels()) << transparent;
    EXPECT_TRUE(picture->get_pixelsReleased());
    EXPECT_EQ(picture->get_width(), 3);
    EXPECT_EQ(picture->get_height(), 2);
    // An upload takes them back for a moment and lets them go again.
    EXPECT_EQ(picture->pixelsForUpload(), before);
    EXPECT_TRUE(picture->releasePixels());
    // A read on the processor brings them back to stay, unchanged.
    EXPECT_EQ(pixelsOf(*picture), before);
    EXPECT_FALSE(picture->get_pixelsReleased());
    EXPECT_EQ(picture->get_version(), version) << "bringing them back is no change";
    EXPECT_FALSE(picture->releasePixels()) << "read pixels stay";
  }
}

TEST(BitmapData, NewBitmapsMakeTheirFillOnlyWhenUsedAndLetItGoAgain) {
  for (bool transparent : {true, false}) {
    auto made = make<BitmapData>(3, 2, transparent, 0x4000FF00u);
    // The opaque rule applies to a fill made later as well: alpha 0x40 becomes 0xFF.
    const uint32_t fill = transparent ? 0x4000FF00u : 0xFF00FF00u;
    const uint64_t version = made->get_version();
    // A new bitmap counts as released from the start, with no call to releasePixels, because its
    // fill can be made again from one colour.
    EXPECT_TRUE(made->get_pixelsReleased()) << transparent;
    EXPECT_EQ(made->pixelsForUpload(), std::vector<uint32_t>(6, fill));
    EXPECT_TRUE(made->releasePixels());
    // A copy of a bitmap still at its fill is that fill too, and as light.
    auto copy = made->clone();
    EXPECT_TRUE(copy->get_pixelsReleased());
    EXPECT_EQ(pixelsOf(*copy), std::vector<uint32_t>(6, fill));
    EXPECT_EQ(pixelsOf(*made), std::vector<uint32_t>(6, fill));
    EXPECT_EQ(made->get_version(), version) << "making the fill is no change";
    EXPECT_FALSE(made->releasePixels()) << "read pixels stay";
  }
  // With no area there is nothing to make later, so an empty bitmap does not count as released.
  auto empty = make<BitmapData>(0, 5, true, 0xFFFFFFFFu);
  EXPECT_FALSE(empty->get_pixelsReleased());
  EXPECT_EQ(empty->getPixel32(0, 0), 0u);
}

TEST(BitmapData, OnlyUnchangedDecodedOrFilledPicturesLetTheirPixelsGo) {
  auto made = make<BitmapData>(4, 4, true, 0xFF00FF00u);
  made->setPixel32(1, 1, 0xFF0000FFu);
  // One changed pixel is enough: making the fill again would lose it, so the release is refused
  // and the pixels stay in memory.
  EXPECT_FALSE(made->releasePixels()) << "no longer the fill";
  EXPECT_EQ(made->getPixel32(1, 1), 0xFF0000FFu);
  EXPECT_EQ(made->getPixel32(2, 1), 0xFF00FF00u);
  auto madeCopy = made->clone();
  EXPECT_FALSE(madeCopy->releasePixels());
  EXPECT_EQ(pixelsOf(*madeCopy), pixelsOf(*made));

  // A copy of an unchanged decoded picture decodes on demand as well.
  auto decoded = decodedPicture();
  // The copy starts out released although the original still holds its pixels.
  auto decodedCopy = decoded->clone();
  EXPECT_TRUE(decodedCopy->get_pixelsReleased());
  EXPECT_EQ(pixelsOf(*decodedCopy), pixelsOf(*decoded));

  auto changed = decodedPicture();
  changed->setPixel32(0, 0, 0xFFABCDEFu);
  EXPECT_FALSE(changed->releasePixels()) << "the PNG is no longer the picture";
  EXPECT_EQ(changed->getPixel32(0, 0), 0xFFABCDEFu);

  // A write after a release brings the pixels back first and changes them.
  auto written = decodedPicture();
  // Taken from a second picture made from the same colours, so `again` itself is not read before
  // its release.
  const uint32_t kept = written->getPixel32(1, 0);
  auto again = decodedPicture();
  ASSERT_TRUE(again->releasePixels());
  // Changes only (0, 0). The check of (1, 0) then shows that the rest was decoded first and not
  // left blank.
  again->fillRect(make<Rectangle>(0, 0, 1, 1).get(), 0xFF000000u);
  EXPECT_EQ(again->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(again->getPixel32(1, 0), kept);

  auto disposed = decodedPicture();
  ASSERT_TRUE(disposed->releasePixels());
  // Disposal also gives up the means of getting the pixels back: the read gives 0 instead of
  // decoding the PNG again, and there is nothing left to release.
  disposed->dispose();
  EXPECT_EQ(disposed->getPixel32(0, 0), 0u);
  EXPECT_FALSE(disposed->releasePixels());
}
