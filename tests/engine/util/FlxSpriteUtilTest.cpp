// Drawing utilities: shapes rasterised into sprite pixels, line and draw
// style defaults, placement helpers and fades.
#include <cmath>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxSpriteUtil.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "tests/engine/util/SpriteTestSupport.h"

namespace {

using flixel::FlxG;
using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::util::FlxColor;
using flixel::util::FlxSpriteUtil;
using flixel::util::LineStyleOptions;
using platform::rt::make;
using platform::rt::Ref;

struct FlxSpriteUtilTest : spritetest::SpriteFixture {};

constexpr uint32_t WHITE = 0xFFFFFFFFu;

TEST_F(FlxSpriteUtilTest, CircleDefaultsToTheFrameCentre) {
  auto sprite = canvas(20, 10);
  // Cleared first, so that the last check can pass only if drawing sets the flag.
  sprite->dirty = false;
  FlxSpriteUtil::drawCircle(sprite.get());
  EXPECT_EQ(pixel(sprite, 10, 5), WHITE);
  // On 20 x 10 the centre is (10, 5) and the radius 5. Pixel 6 has its middle 3.5 from the centre,
  // inside the circle; pixel 2 is 7.5 away, outside.
  EXPECT_EQ(pixel(sprite, 6, 5), WHITE);
  EXPECT_EQ(pixel(sprite, 2, 5) >> 24, 0u) << "radius 5: half the smaller side";
  EXPECT_EQ(pixel(sprite, 18, 5) >> 24, 0u);
  EXPECT_TRUE(sprite->dirty);
}

TEST_F(FlxSpriteUtilTest, ShapesCoverTheirArea) {
  auto triangle = canvas(12, 12);
  FlxSpriteUtil::drawTriangle(triangle.get(), 0, 0, 10);
  EXPECT_EQ(pixel(triangle, 5, 2), WHITE) << "near the apex";
  EXPECT_EQ(pixel(triangle, 8, 8), WHITE);
  EXPECT_EQ(pixel(triangle, 1, 9), WHITE);
  EXPECT_EQ(pixel(triangle, 1, 1) >> 24, 0u);

  auto rect = canvas(10, 10);
  FlxSpriteUtil::drawRect(rect.get(), 2, 2, 6, 6, FlxColor(0u));
  EXPECT_EQ(pixel(rect, 5, 5), 0u) << "a fill of 0 draws no fill";
  auto outlined = make<LineStyleOptions>();
  outlined->thickness = 2;
  // Only the colour is missing here. Black is used for the drawing without being written back to
  // the style.
  FlxSpriteUtil::drawRect(rect.get(), 2, 2, 6, 6, FlxColor(0u), outlined);
  EXPECT_EQ(pixel(rect, 2, 5), 0xFF000000u) << "no colour: a black outline";
  EXPECT_FALSE(outlined->color.has_value()) << "and the colour stays absent";

  auto line = canvas(10, 10);
  auto style = make<LineStyleOptions>();
  FlxSpriteUtil::drawLine(line.get(), 0, 5.5, 10, 5.5, style);
  EXPECT_EQ(pixel(line, 5, 5), WHITE) << "white, 1 pixel wide";
  EXPECT_EQ(pixel(line, 5, 3), 0u);
  // An entirely empty style comes back filled in, so a caller who reuses the object keeps these
  // defaults.
  EXPECT_EQ(*style->thickness, 1);
  EXPECT_EQ(style->color->bits(), WHITE);

  auto rounded = canvas(40, 40);
  // The 15 is the radius of the top right corner; the other three are 0 and stay square.
  FlxSpriteUtil::drawRoundRectComplex(rounded.get(), 0, 0, 40, 40, 0, 15, 0, 0, FlxColor(0xFF00FF00u));
  EXPECT_EQ(pixel(rounded, 0, 0), 0xFF00FF00u) << "a square corner";
  EXPECT_EQ(pixel(rounded, 39, 0) >> 24, 0u) << "a round corner";
}

TEST_F(FlxSpriteUtilTest, PolygonLeavesTheArrayAsItWas) {
  auto sprite = canvas(20, 20);
  std::vector<Ref<FlxPoint>> vertices{make<FlxPoint>(0, 0), make<FlxPoint>(20, 0), make<FlxPoint>(20, 20)};
  auto copy = vertices;
  FlxSpriteUtil::drawPolygon(sprite.get(), vertices, FlxColor(0xFFFF0000u));
  EXPECT_EQ(vertices, copy);
  // The three points enclose the half above the diagonal from (0, 0) to (20, 20): (18, 5) lies in
  // it, (2, 18) below it.
  EXPECT_EQ(pixel(sprite, 18, 5), 0xFFFF0000u) << "the fill closes the outline";
  EXPECT_EQ(pixel(sprite, 2, 18) >> 24, 0u);
}

TEST_F(FlxSpriteUtilTest, FillReplacesEveryPixel) {
  auto sprite = canvas(4, 4, WHITE);
  // Half-transparent red over opaque white must come out unblended, alpha included.
  FlxSpriteUtil::fill(sprite.get(), FlxColor(0x80FF0000u));
  EXPECT_EQ(pixel(sprite, 0, 0), 0x80FF0000u);
  EXPECT_EQ(pixel(sprite, 3, 3), 0x80FF0000u);
}

TEST_F(FlxSpriteUtilTest, PlacementHelpers) {
  std::vector<Ref<FlxObject>> row;
  for (int i = 0; i < 3; ++i) row.push_back(make<FlxObject>(0, 7, 20, 10));
  // Each step is the width of 20 plus 10 of spacing: 5, 35, 65. With no vertical spacing given, y
  // stays 7 despite the 100.
  FlxSpriteUtil::space(row, 5, 100, 10.0, std::nullopt, true);
  EXPECT_DOUBLE_EQ(row[0]->x, 5);
  EXPECT_DOUBLE_EQ(row[1]->x, 35);
  EXPECT_DOUBLE_EQ(row[2]->x, 65);
  for (auto& o : row) EXPECT_DOUBLE_EQ(o->y, 7);

  auto sprite = canvas(20, 20);
  // At -11 the sprite still shows 9 pixels, but its middle, at -1, has passed the left edge, so it
  // wraps.
  sprite->x = -11;
  FlxSpriteUtil::screenWrap(sprite.get());
  EXPECT_DOUBLE_EQ(sprite->x, FlxG::width);
  FlxSpriteUtil::screenWrap(sprite.get());
  EXPECT_DOUBLE_EQ(sprite->x, 0);

  sprite->setPosition(5000, -40);
  FlxSpriteUtil::bound(sprite.get());
  EXPECT_DOUBLE_EQ(sprite->x, FlxG::width - 20);
  EXPECT_DOUBLE_EQ(sprite->y, 0);
}

TEST_F(FlxSpriteUtilTest, FadeOutReachesZeroThenCalls) {
  // Both globals are shared with other tests, so they are kept and put back.
  auto savedSignals = FlxG::signals;
  auto savedManager = flixel::tweens::FlxTween::globalManager;
  FlxG::signals = make<flixel::system::frontEnds::SignalFrontEnd>();
  auto manager = make<flixel::tweens::FlxTweenManager>();
  flixel::tweens::FlxTween::globalManager = manager;

  auto sprite = canvas(2, 2);
  sprite->set_alpha(0.8);
  // -1 is no valid alpha, so a final 0 proves that the callback ran, and that it ran after the
  // fade had finished.
  double alphaAtCall = -1;
  FlxSpriteUtil::fadeOut(sprite.get(), 0.5,
                         platform::rt::Callable::from([&](flixel::tweens::FlxTween*) { alphaAtCall = sprite->alpha; }));
  // Half of the 0.5 seconds takes 0.8 to 0.4. The next step overshoots to 0.55 and must still end
  // at exactly 0.
  manager->update(0.25);
  EXPECT_NEAR(sprite->alpha, 0.4, 1e-9);
  manager->update(0.3);
  EXPECT_DOUBLE_EQ(alphaAtCall, 0);

  manager->clear();
  manager->destroy();
  flixel::tweens::FlxTween::globalManager = savedManager;
  FlxG::signals = savedSignals;
}

}  // namespace
