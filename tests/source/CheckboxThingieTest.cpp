// The animated check box on the generated atlas: its resting states with
// their offsets, the moves between them, and how it follows its line.
#include <gtest/gtest.h>

#include "CheckboxThingie.h"
#include "GameTestSupport.h"
#include "ScreenTestGame.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

class CheckboxThingieTest : public ::testing::Test {
 protected:
  static std::string shown(CheckboxThingie& box) { return box.animation->get_name().value_or(""); }
  static void expectAt(CheckboxThingie& box, const char* animation, double x, double y) {
    EXPECT_EQ(shown(box), animation);
    EXPECT_DOUBLE_EQ(box.offset->x, x) << animation;
    EXPECT_DOUBLE_EQ(box.offset->y, y) << animation;
  }
  static void run(CheckboxThingie& box, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) box.update(0.02);
  }

  gametest::ContentFolder content;
  screentest::ScreenTestGame game;
};

}  // namespace

TEST_F(CheckboxThingieTest, StartsRestingInItsInitialState) {
  auto on = make<CheckboxThingie>(0, 0, true);
  expectAt(*on, "checked", 3, 12);
  EXPECT_TRUE(on->get_daValue());
  auto off = make<CheckboxThingie>();
  expectAt(*off, "unchecked", 0, 2);
  EXPECT_FALSE(off->get_daValue());
}

TEST_F(CheckboxThingieTest, TicksOnceAndRestsCheckedAndTurnsBackMidWay) {
  auto box = make<CheckboxThingie>();
  box->set_daValue(true);
  expectAt(*box, "checking", 34, 25);
  box->update(0.05);
  const int32_t frame = box->animation->get_curAnim()->curFrame;
  EXPECT_GT(frame, 0);
  box->set_daValue(true);
  EXPECT_EQ(box->animation->get_curAnim()->curFrame, frame) << "assigning true again does not restart the tick";

  box->set_daValue(false);
  expectAt(*box, "unchecking", 25, 28);
  run(*box, 1);
  expectAt(*box, "unchecked", 0, 2);

  box->set_daValue(true);
  run(*box, 1);
  expectAt(*box, "checked", 3, 12);
  box->set_daValue(true);
  expectAt(*box, "checked", 3, 12);
}

TEST_F(CheckboxThingieTest, FollowsItsLineAndItsAlpha) {
  struct Case {
    double offsetY;
    bool copyAlpha;
    double x, y, alpha;
  };
  for (const Case& c : {Case{0, true, 170, 230, 0.4}, Case{-60, true, 170, 170, 0.4}, Case{0, false, 170, 230, 1}}) {
    auto line = make<flixel::FlxSprite>(300, 200);
    line->set_alpha(0.4);
    auto box = make<CheckboxThingie>(5, 6);
    box->sprTracker = line;
    box->offsetY = c.offsetY;
    box->copyAlpha = c.copyAlpha;
    box->update(0.02);
    EXPECT_DOUBLE_EQ(box->x, c.x);
    EXPECT_DOUBLE_EQ(box->y, c.y) << c.offsetY;
    EXPECT_DOUBLE_EQ(box->alpha, c.alpha) << c.copyAlpha;
  }
  auto loose = make<CheckboxThingie>(5, 6);
  loose->update(0.02);
  EXPECT_DOUBLE_EQ(loose->x, 5) << "without a line it stays";
  EXPECT_DOUBLE_EQ(loose->y, 6);
}
