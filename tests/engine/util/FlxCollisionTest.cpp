// Pixel-exact collision and camera walls.
#include "engine/util/FlxCollision.h"

#include <array>
#include <vector>

#include "engine/tile/FlxTileblock.h"
#include "tests/engine/util/SpriteTestSupport.h"

namespace {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::util::FlxCollision;
using platform::rt::make;
using platform::rt::Ref;

// Gives the tests 10 x 10 squares of one colour at a chosen place, so that overlaps can be worked
// out by hand.
struct FlxCollisionTest : spritetest::SpriteFixture {
  static Ref<FlxSprite> square(double x, double y, uint32_t color) {
    auto sprite = canvas(10, 10, color);
    sprite->setPosition(x, y);
    return sprite;
  }
};

TEST_F(FlxCollisionTest, OpaquePicturesHitForAnyTolerance) {
  auto a = square(0, 0, 0xFFFFFFFFu), b = square(5, 5, 0xFFFFFFFFu);
  for (int32_t tolerance : {1, 128, 255}) EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a.get(), b.get(), tolerance));
  // The tolerance is the lowest alpha that counts as solid. Clear pixels have alpha 0, which
  // reaches a tolerance of 0 but not of 1.
  auto clearA = square(0, 0, 0), clearB = square(5, 5, 0);
  EXPECT_TRUE(FlxCollision::pixelPerfectCheck(clearA.get(), clearB.get(), 0)) << "tolerance 0: any overlap";
  EXPECT_FALSE(FlxCollision::pixelPerfectCheck(clearA.get(), clearB.get(), 1));
  EXPECT_TRUE(FlxG::pixelPerfectOverlap(a.get(), b.get())) << "the hub forwards with tolerance 255";

  auto edge = square(10, 0, 0xFFFFFFFFu);
  EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a.get(), edge.get(), 0)) << "touching edges do not overlap";
  // At x 9.5 the shared strip is half a pixel wide and holds no whole pixel to test.
  auto sliver = square(9.5, 0, 0xFFFFFFFFu);
  EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a.get(), sliver.get(), 0)) << "less than a pixel";
}

TEST_F(FlxCollisionTest, RotationAndScroll) {
  auto a = square(0, 0, 0xFFFFFFFFu), b = square(5, 5, 0xFFFFFFFFu);
  a->set_angle(45);
  EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a.get(), b.get()));
  a->origin->set(0, 0);
  EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a.get(), b.get(), 0)) << "an origin of (0, 0): no test square";

  // A scroll factor of 0 keeps the fixed sprite at 0 while the other moves with the camera. From
  // 105 it lands near 5 and overlaps; from 110 it lands near 10, where less than a pixel is
  // shared.
  camera->scroll->set(100.5, 0);
  auto fixed = square(0, 0, 0xFFFFFFFFu);
  fixed->scrollFactor->set(0, 0);
  auto scrolled = square(105, 0, 0xFFFFFFFFu);
  EXPECT_TRUE(FlxCollision::pixelPerfectCheck(fixed.get(), scrolled.get(), 255)) << "tested at 105 - 100";
  scrolled->x = 110;
  EXPECT_FALSE(FlxCollision::pixelPerfectCheck(fixed.get(), scrolled.get(), 0));
}

TEST_F(FlxCollisionTest, PointCheck) {
  auto sprite = square(10, 10, 0xFFFFFFFFu);
  EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(15, 15, sprite.get()));
  EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(25, 15, sprite.get()));
  EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(20, 15, sprite.get(), 1))
      << "the right edge is inside the box; the pixel past the picture reads 0";
  // The sprite's alpha scales the pixel before the test: 255 * 0.5 = 127.5 is cut to 127, which
  // still meets a tolerance of 127 but not 128.
  sprite->set_alpha(0.5);
  EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(15, 15, sprite.get(), 127));
  EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(15, 15, sprite.get(), 128)) << "255 × 0.5 reads 127";
}

TEST_F(FlxCollisionTest, CameraWalls) {
  struct Case {
    double cameraY;
    bool outside;
    std::vector<std::array<double, 4>> walls;
  };
  // The walls come as left, right, top, bottom, 16 thick. The top and bottom cover the corners, so
  // the sides are 720 - 2 * 16 = 688 high in both modes. Outside, the top and bottom are 1280 + 2
  // * 16 = 1312 wide; inside, the right wall starts at 1280 - 16 = 1264.
  const Case cases[] = {
      {0, true, {{-16, 16, 16, 688}, {1280, 16, 16, 688}, {-16, -16, 1312, 16}, {-16, 720, 1312, 16}}},
      {0, false, {{0, 16, 16, 688}, {1264, 16, 16, 688}, {0, 0, 1280, 16}, {0, 704, 1280, 16}}},
      // The bottom wall follows the camera's y.
      {100, true, {{-16, 116, 16, 688}, {1280, 116, 16, 688}, {-16, 84, 1312, 16}, {-16, 820, 1312, 16}}},
  };
  for (const Case& c : cases) {
    auto view = make<flixel::FlxCamera>(0, c.cameraY, 1280, 720, 1.0);
    auto walls = FlxCollision::createCameraWall(view.get(), c.outside, 16);
    ASSERT_EQ(walls->get_length(), 4);
    for (int i = 0; i < 4; ++i) {
      auto* wall = dynamic_cast<flixel::tile::FlxTileblock*>(walls->memberAt(i));
      ASSERT_NE(wall, nullptr);
      EXPECT_EQ((std::array<double, 4>{wall->x, wall->y, wall->get_width(), wall->get_height()}), c.walls[i])
          << "wall " << i << " of camera y " << c.cameraY << (c.outside ? " outside" : " inside");
      // The walls must hold still when something hits them and need no updates of their own.
      EXPECT_TRUE(wall->immovable);
      EXPECT_FALSE(wall->get_active());
    }
  }
}

}  // namespace
