// Grid overlays: the checkerboard and stripe patterns, defaults from the
// game size, the too-small rule, partial last cells, blending over a
// sprite, and cells of zero that must neither hang nor divide.
#include "engine/addons/display/FlxGridOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/FlxG.h"
#include "engine/core/HeadlessGame.h"
#include "engine/graphics/FlxGraphic.h"

namespace {

using flixel::FlxG;
using flixel::addons::display::FlxGridOverlay;
using flixel::util::FlxColor;

// Opaque light greys. createGrid receives them as arguments, while create is expected to produce
// them when no colour is given, so a change of its default colours has to be repeated here.
constexpr uint32_t C1 = 0xFFE7E6E6u;
constexpr uint32_t C2 = 0xFFD9D5D5u;

class FlxGridOverlayTest : public ::testing::Test {
 protected:
  testing_core::HeadlessGame game;
};

TEST_F(FlxGridOverlayTest, CreateMakesACheckerboardOfTheRequestedSize) {
  auto sprite = FlxGridOverlay::create(10, 10, 30, 20);
  ASSERT_TRUE(sprite);
  auto pixels = sprite->get_pixels();
  EXPECT_EQ(pixels->get_width(), 30);
  EXPECT_EQ(pixels->get_height(), 20);
  EXPECT_EQ(sprite->get_width(), 30);
  EXPECT_TRUE(sprite->dirty);
  struct Cell {
    int32_t x, y;
    uint32_t color;
  };
  // A cell's colour follows the parity of column plus row: (15, 15) lies in cell 1 + 1 = 2, even,
  // so C1, and (25, 15) in 2 + 1 = 3, odd, so C2. (9, 9) and (10, 0) sit on either side of a cell
  // edge and expose an edge that is one pixel off.
  for (const Cell& c : {Cell{0, 0, C1}, Cell{9, 9, C1}, Cell{10, 0, C2}, Cell{0, 10, C2}, Cell{15, 15, C1},
                        Cell{25, 5, C1}, Cell{25, 15, C2}})
    EXPECT_EQ(pixels->getPixel32(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(FlxGridOverlayTest, DefaultsTakeTheGameSizeAndSmallAreasGiveNull) {
  auto full = FlxGridOverlay::create(16, 16);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->get_pixels()->get_width(), 1280);
  EXPECT_EQ(full->get_pixels()->get_height(), 720);
  // 80 x 45 whole cells: the last cell of the first row and of the last column.
  EXPECT_EQ(full->get_pixels()->getPixel32(79 * 16, 0), C2);
  // Column 79 plus row 44 is 123, odd, so C2; one column to the left the sum is 122 and the colour
  // C1.
  EXPECT_EQ(full->get_pixels()->getPixel32(79 * 16, 44 * 16), C2);
  EXPECT_EQ(full->get_pixels()->getPixel32(78 * 16, 44 * 16), C1);

  // One axis shorter than a cell is enough for null, here 39 against 40. An area of exactly one
  // cell passes, and that cell fills it up to pixel (39, 39).
  EXPECT_FALSE(FlxGridOverlay::create(40, 40, 39, 100));
  EXPECT_FALSE(FlxGridOverlay::create(40, 40, 100, 39));
  EXPECT_FALSE(FlxGridOverlay::create(4, 4, -5, 10)) << "a negative size other than -1 fails the size test";
  auto one = FlxGridOverlay::create(40, 40, 40, 40);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->get_pixels()->getPixel32(0, 0), C1);
  EXPECT_EQ(one->get_pixels()->getPixel32(39, 39), C1);
}

TEST_F(FlxGridOverlayTest, StripesAndPartialCells) {
  // The false turns off the alternation between rows. A width of 25 gives columns of 10, 10 and 5
  // pixels, and the cut column must still be painted.
  auto stripes = FlxGridOverlay::createGrid(10, 10, 25, 30, false, FlxColor(C1), FlxColor(C2));
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(stripes->getPixel32(0, row * 10 + 5), C1) << "every row starts with the first colour";
    EXPECT_EQ(stripes->getPixel32(15, row * 10 + 5), C2);
    EXPECT_EQ(stripes->getPixel32(24, row * 10 + 5), C1) << "the third column, 5 pixels wide";
  }
  // An odd number of cells per row still alternates the rows of a checkerboard.
  auto odd = FlxGridOverlay::createGrid(10, 10, 25, 20, true, FlxColor(C1), FlxColor(C2));
  // Row 1 has the second colour in column 0 (sum 1) and again in the cut column 2 (sum 3).
  EXPECT_EQ(odd->getPixel32(0, 15), C2);
  EXPECT_EQ(odd->getPixel32(24, 15), C2);
}

TEST_F(FlxGridOverlayTest, OverlayBlendsOverTheSpritesOwnPixels) {
  auto sprite = platform::rt::make<flixel::FlxSprite>();
  // The last argument asks for a graphic of the sprite's own, because overlay changes the pixels
  // in place and a shared bitmap would change for its other users too.
  sprite->makeGraphic(20, 20, FlxColor(0xFF0000FFu), true);
  EXPECT_FALSE(FlxGridOverlay::overlay(sprite, 10, 10, 5, 20)) << "narrower than a cell: nothing drawn";
  EXPECT_EQ(sprite->get_pixels()->getPixel32(2, 2), 0xFF0000FFu);
  auto result = FlxGridOverlay::overlay(sprite, 10, 10, 20, 20);
  ASSERT_EQ(result, sprite);
  // The backdrop is pure blue, so red starts at 0 and can come from the grid alone, while blue
  // starts at 0xFF and must drop a little. Alpha stays full because the backdrop is opaque.
  const uint32_t p = sprite->get_pixels()->getPixel32(2, 2);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_GT(p & 0xFF, 0x90u) << "the blue underneath shows through";
  EXPECT_LT(p & 0xFF, 0xFFu);
  EXPECT_GT((p >> 16) & 0xFF, 0x40u) << "the grid colour is mixed in";
}

TEST_F(FlxGridOverlayTest, CellsOfZeroOrLessNeitherHangNorDivide) {
  // A step of 0 or -3 would never reach the far edge of the area. Both are taken as 1, so (1, 0)
  // is already the second cell, and a 4 x 4 area passes the size test of create.
  for (int32_t cell : {0, -3}) {
    auto grid = FlxGridOverlay::createGrid(cell, cell, 4, 4, true, FlxColor(C1), FlxColor(C2));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getPixel32(0, 0), C1);
    EXPECT_EQ(grid->getPixel32(1, 0), C2) << "cells count as one pixel";
    EXPECT_TRUE(FlxGridOverlay::create(cell, cell, 4, 4));
  }
}

}  // namespace
