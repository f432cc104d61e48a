// The nine-slice box: corners kept pixel for pixel at every size, edges and
// centre stretched, a missing image drawn as the kit's plain box, and no
// re-draw unless the size changes.
#include "platform/ui/kit/FlxUI9SliceSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::graphics::FlxGraphic;
using platform::display::BitmapData;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Both the bitmap cache and the persist flag are global, so the fixture sets them up afresh for
// each test. Otherwise a graphic cached by one test could be found by the next.
class FlxUI9SliceSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlxGraphic::defaultPersist = true;
    // Null when nothing has made a cache yet, otherwise one left by earlier code; that one is
    // emptied before it is replaced.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  }
  // No null check: this relies on SetUp having put a cache in place.
  void TearDown() override {
    FlxG::bitmap->reset();
    FlxGraphic::defaultPersist = false;
  }
};

// A 6 x 6 image whose nine pieces are told apart by colour: 2-pixel
// corners, a 2 x 2 centre; every corner pixel differs from its neighbours.
Ref<BitmapData> pieces() {
  // The grey fill is a marker only: the three branches below overwrite all 36 pixels.
  auto bmp = make<BitmapData>(6, 6, true, 0xFF808080u);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) {
      // Columns and rows 0, 1, 4 and 5 are border; 2 and 3 are centre.
      const bool edgeX = x < 2 || x > 3, edgeY = y < 2 || y > 3;
      // Position goes into red and green: pixel (4, 1) gets red 160 and green 40, so 0xFFA02807.
      // The largest factor is 5 * 40 = 200, which still fits in one byte. Blue stays 7, so a
      // corner pixel can't equal the pure green or pure blue of the other pieces.
      if (edgeX && edgeY) bmp->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x * 40 << 16 | y * 40 << 8 | 7));
      else if (edgeX || edgeY) bmp->setPixel32(x, y, 0xFF00FF00u);
      else bmp->setPixel32(x, y, 0xFF0000FFu);
    }
  return bmp;
}

}  // namespace

TEST_F(FlxUI9SliceSpriteTest, CornersStayUnscaledAndTheRestStretches) {
  auto source = pieces();
  // 2 and 3 are the first and last column and row of the blue centre in pieces().
  const FlxUI9SliceSprite::Slice slice{2, 2, 3, 3};
  struct Size {
    int32_t w, h;
  };
  // 6x6 is the source's own size, where nothing has to stretch; 64x33 stretches the two axes by
  // different amounts and has an odd height.
  for (Size size : {Size{6, 6}, Size{20, 10}, Size{64, 33}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    auto box = FlxUI9SliceSprite::drawSliced(*source, slice, size.w, size.h);
    // The pixel positions below are computed from the requested size, so a wrong size stops the
    // test here.
    ASSERT_EQ(box->get_width(), size.w);
    ASSERT_EQ(box->get_height(), size.h);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 2; ++x) {
        EXPECT_EQ(box->getPixel32(x, y), source->getPixel32(x, y));
        // Right and bottom corners are measured from the far side: in the 20x10 box, x = 1
        // compares column 19 with source column 5.
        EXPECT_EQ(box->getPixel32(size.w - 2 + x, y), source->getPixel32(4 + x, y));
        EXPECT_EQ(box->getPixel32(x, size.h - 2 + y), source->getPixel32(x, 4 + y));
        EXPECT_EQ(box->getPixel32(size.w - 2 + x, size.h - 2 + y), source->getPixel32(4 + x, 4 + y));
      }
    // The edges are flat green and the centre flat blue, so the expected colour doesn't depend on
    // which source pixel the stretching picks. For 20x10 the three points are (10, 0), (0, 5) and
    // (10, 5).
    EXPECT_EQ(box->getPixel32(size.w / 2, 0), 0xFF00FF00u) << "top edge";
    EXPECT_EQ(box->getPixel32(0, size.h / 2), 0xFF00FF00u) << "left edge";
    EXPECT_EQ(box->getPixel32(size.w / 2, size.h / 2), 0xFF0000FFu) << "centre";
  }
}

TEST_F(FlxUI9SliceSpriteTest, AMissingImageDrawsThePlainBoxAndOnlyANewSizeRedraws) {
  auto box = make<FlxUI9SliceSprite>(3, 4, "flixel/flixel-ui/img/no_such_box.png", make<Rectangle>(0, 0, 40, 24));
  ASSERT_TRUE(box->graphic);
  EXPECT_EQ(box->get_width(), 40);
  EXPECT_EQ(box->get_height(), 24);
  auto plain = FlxUI9SliceSprite::drawDefaultBox();
  const auto& pixels = *box->graphic->bitmap;
  EXPECT_EQ(pixels.get_width(), 40);
  EXPECT_EQ(pixels.getPixel32(0, 0), plain->getPixel32(0, 0)) << "outline";
  EXPECT_EQ(pixels.getPixel32(39, 23), plain->getPixel32(15, 15)) << "outline";
  EXPECT_EQ(pixels.getPixel32(20, 12), plain->getPixel32(8, 8)) << "face";

  // The checks below compare the graphic object itself, not its pixels, so a re-draw that gave the
  // same picture would still be noticed.
  auto drawn = box->graphic;
  box->resize(40, 24);
  EXPECT_EQ(box->graphic, drawn) << "the same size keeps the drawn box";
  box->resize(80, 30);
  EXPECT_NE(box->graphic, drawn);
  EXPECT_EQ(box->graphic->bitmap->get_width(), 80);
  EXPECT_EQ(box->get_width(), 80);
  EXPECT_EQ(box->get_height(), 30);
  // Only the presence of a graphic is checked here, not which size the box takes for zero.
  box->resize(0, 0);
  EXPECT_TRUE(box->graphic) << "an empty box still has something to draw";
  box->destroy();
}

TEST_F(FlxUI9SliceSpriteTest, MadeByNameWithTheDefaultSlice) {
  // The arguments go by position, as in the direct make call below: x, y, image, rectangle. The
  // slice is left out, which is what brings in the default.
  std::vector<Value> args{Value(0.0), Value(0.0), Value(""), Value(make<Rectangle>(0, 0, 30, 18))};
  auto made = platform::rt::Reflection::createInstance("flixel.addons.ui.FlxUI9SliceSprite", args)
                  .cast<FlxUI9SliceSprite>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->get_slice(), FlxUI9SliceSprite::DEFAULT_SLICE);
  EXPECT_EQ(made->get_width(), 30);
  // A slice needs four numbers; a list of two is replaced whole by the default rather than filled
  // up.
  auto badSlice = make<FlxUI9SliceSprite>(0, 0, "", make<Rectangle>(0, 0, 10, 10), std::vector<int32_t>{1, 2});
  EXPECT_EQ(badSlice->get_slice(), FlxUI9SliceSprite::DEFAULT_SLICE);
}
