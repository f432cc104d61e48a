// The trail area: its size rules, where members are painted, the fade of
// earlier paintings, the repaint rhythm, simple rendering and the bitmap's
// life at destroy.
#include "engine/addons/effects/FlxTrailArea.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HeadlessGame.h"

namespace {

using flixel::FlxSprite;
using flixel::addons::effects::FlxTrailArea;
using platform::rt::make;
using platform::rt::Ref;

class FlxTrailAreaTest : public ::testing::Test {
 protected:
  testing_core::HeadlessGame game;
  // Opaque red on a clear area: a painted pixel reads exactly 0xFFFF0000 and an untouched one 0.
  // The graphic is the sprite's own.
  static Ref<FlxSprite> square(double x, double y, int32_t size = 4) {
    auto s = make<FlxSprite>(x, y);
    s->makeGraphic(size, size, flixel::util::FlxColor(0xFFFF0000u), true);
    return s;
  }
};

TEST_F(FlxTrailAreaTest, SizesDefaultToTheGameAndReplaceTheBitmap) {
  auto area = make<FlxTrailArea>();
  EXPECT_DOUBLE_EQ(area->get_width(), 1280);
  EXPECT_DOUBLE_EQ(area->get_height(), 720);
  EXPECT_EQ(area->_areaPixels->get_width(), 1280);
  EXPECT_EQ(area->get_pixels(), area->_areaPixels);

  auto small = make<FlxTrailArea>(0, 0, 40, 30);
  // Holding the first bitmap keeps it alive, so the comparisons below tell whether the area kept
  // or replaced that very object.
  auto before = small->_areaPixels;
  small->setSize(40, 30);
  EXPECT_EQ(small->_areaPixels, before) << "the same size keeps the painting";
  // Zero stands for the game's size on that axis alone: the width becomes 1280 while the height
  // stays 30.
  small->set_width(0);
  EXPECT_DOUBLE_EQ(small->get_width(), 1280);
  EXPECT_NE(small->_areaPixels, before);
  EXPECT_EQ(small->_areaPixels->get_width(), 1280);
  EXPECT_EQ(small->_areaPixels->get_height(), 30);
}

TEST_F(FlxTrailAreaTest, PaintingsFadeByTheAlphaMultiplierPerRepaint) {
  // The area's own position is subtracted when a member is painted, so the square at (10, 20)
  // lands at (0, 0) and covers 0..3; x = 4 is the first clear pixel.
  auto area = make<FlxTrailArea>(10, 20, 40, 30, 0.8, 1);
  auto member = square(10, 20);
  area->add(member);
  area->draw();
  EXPECT_EQ(area->_areaPixels->getPixel32(0, 0), 0xFFFF0000u) << "painted at its place in the area";
  EXPECT_EQ(area->_areaPixels->getPixel32(4, 0), 0u);
  // A member that does not exist is not painted, so the following draws do nothing but fade the
  // old painting.
  member->set_exists(false);
  for (int n = 1; n <= 3; ++n) {
    area->draw();
    const double alpha = area->_areaPixels->getPixel32(0, 0) >> 24;
    // The expected alphas are 204, 163.2 and 130.56. The tolerance leaves room for the rounding to
    // whole 8-bit values, which adds up over the repaints.
    EXPECT_NEAR(alpha, 255 * std::pow(0.8, n), 2.5) << n << " repaints ago";
  }
}

TEST_F(FlxTrailAreaTest, DelayLimitsRepaints) {
  for (int32_t delay : {-1, 0, 1}) {
    auto area = make<FlxTrailArea>(0, 0, 20, 20, 0.8, delay);
    auto member = square(0, 0);
    area->add(member);
    area->draw();
    EXPECT_EQ(area->_areaPixels->getPixel32(1, 1) >> 24, 0xFFu) << "delay " << delay << " repaints every draw";
  }
  // With a delay of 3 the first two draws only count, so the area is still clear after them.
  auto area = make<FlxTrailArea>(0, 0, 20, 20, 0.8, 3);
  area->add(square(0, 0));
  area->draw();
  area->draw();
  EXPECT_EQ(area->_areaPixels->getPixel32(1, 1), 0u);
  area->draw();
  EXPECT_EQ(area->_areaPixels->getPixel32(1, 1), 0xFFFF0000u) << "the third draw repaints";
}

TEST_F(FlxTrailAreaTest, ScaleAndRotationApplyUnlessRenderingIsSimple) {
  for (bool simple : {false, true}) {
    auto area = make<FlxTrailArea>(0, 0, 40, 40, 0.8, 1, simple);
    auto member = square(10, 10, 4);
    // The square covers 10..13 unscaled and 8..15 at scale 2. Pixel 9 therefore separates the two
    // renderings, while pixel 10 is painted in both.
    member->scale->set(2, 2);
    area->add(member);
    area->draw();
    // Scaled about its centre (12, 12): it covers 8..15.
    EXPECT_EQ(area->_areaPixels->getPixel32(9, 9) >> 24, simple ? 0u : 0xFFu) << simple;
    EXPECT_EQ(area->_areaPixels->getPixel32(10, 10) >> 24, 0xFFu);
  }
}

TEST_F(FlxTrailAreaTest, DestroyLeavesTheShownBitmapToTheSprite) {
  auto area = make<FlxTrailArea>(0, 0, 20, 20);
  auto shown = area->_areaPixels;
  // Another user of the graphic keeps the cache from releasing the bitmap.
  auto other = make<FlxSprite>();
  // With this second user in place, a disposal seen below could come only from the area's own
  // destroy.
  other->loadGraphic(area->graphic);
  area->destroy();
  EXPECT_FALSE(area->_areaPixels);
  EXPECT_FALSE(area->group);
  EXPECT_EQ(shown->get_width(), 20) << "not disposed by the area itself";

  auto resized = make<FlxTrailArea>(0, 0, 20, 20);
  // The new size creates a new bitmap, but without a draw the sprite still shows the old one.
  // Nobody but the area knows the new bitmap, so destroy has to dispose it.
  resized->setSize(30, 30);
  auto pending = resized->_areaPixels;
  resized->destroy();
  EXPECT_TRUE(pending->get_disposed()) << "a bitmap the sprite never showed is disposed";
}

}  // namespace
