// The animated check box on the generated atlas: its resting states with
// their offsets, the moves between them, and how it follows its line; its
// box drawn on one spot beside its line through every animation.
#include <gtest/gtest.h>

#include "Alphabet.h"
#include "CheckboxThingie.h"
#include "DrawnInkSupport.h"
#include "GameTestSupport.h"
#include "ScreenTestGame.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

// The cases switch a check box on and off through set_daValue and step update to watch it pass
// from a resting animation through a move to the other rest. Each animation brings its own offset,
// so name and offset are checked together by expectAt. The last case measures the drawn pixels
// instead of the numbers, to show that those offsets really hold the box in place.
class CheckboxThingieTest : public ::testing::Test {
 protected:
  // An animation without a name reads as empty text, so it fails the comparison instead of
  // throwing.
  static std::string shown(CheckboxThingie& box) { return box.animation->get_name().value_or(""); }
  static void expectAt(CheckboxThingie& box, const char* animation, double x, double y) {
    EXPECT_EQ(shown(box), animation);
    EXPECT_DOUBLE_EQ(box.offset->x, x) << animation;
    EXPECT_DOUBLE_EQ(box.offset->y, y) << animation;
  }
  static void run(CheckboxThingie& box, double seconds) {
    // Takes 50 steps of 0.02 s per second; a part of a step is dropped.
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) box.update(0.02);
  }

  // Declared before the game because members are built in this order and destroyed in reverse: the
  // content is there before the game starts and until it has gone.
  gametest::ContentFolder content;
  screentest::ScreenTestGame game;
};

}  // namespace

TEST_F(CheckboxThingieTest, StartsRestingInItsInitialState) {
  // A box built as true rests at "checked" right away; the tick is played only for a later change.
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
  // Moves the tick past its first frame. At frame 0 a restart could not be told from a tick left
  // running.
  box->update(0.05);
  const int32_t frame = box->animation->get_curAnim()->curFrame;
  EXPECT_GT(frame, 0);
  box->set_daValue(true);
  EXPECT_EQ(box->animation->get_curAnim()->curFrame, frame) << "assigning true again does not restart the tick";

  // Turning back does not wait for the tick to end: "unchecking" starts at once from the middle of
  // it.
  box->set_daValue(false);
  expectAt(*box, "unchecking", 25, 28);
  run(*box, 1);
  expectAt(*box, "unchecked", 0, 2);

  box->set_daValue(true);
  run(*box, 1);
  expectAt(*box, "checked", 3, 12);
  // The same value again at rest must not replay the tick either.
  box->set_daValue(true);
  expectAt(*box, "checked", 3, 12);
}

TEST_F(CheckboxThingieTest, FollowsItsLineAndItsAlpha) {
  struct Case {
    double offsetY;
    bool copyAlpha;
    double x, y, alpha;
  };
  // The box sits 130 left of its line and 30 below the line's y, plus offsetY: 300 - 130 = 170 and
  // 200 + 30 - 60 = 170. Its own start of 5, 6 is overwritten. Without copyAlpha it keeps its
  // alpha of 1.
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

// Each animation has a fixed drawing offset: the drawn box stays where the
// resting one is, through every frame of ticking and unticking, beside a
// plain option line and within its band of glyphs.
TEST_F(CheckboxThingieTest, ItsBoxStaysOnOneSpotBesideItsLine) {
  auto line = make<Alphabet>(300, 200, std::string("Ghost Tapping"));
  auto box = make<CheckboxThingie>(0, 0, false);
  box->sprTracker = line;
  // An update of no time moves the box to its line without advancing any animation, so the resting
  // box is measured in its final place.
  box->update(0);
  const drawnink::Box resting = drawnink::drawnInk(*box);
  ASSERT_FALSE(resting.empty());
  drawnink::Box glyphs, band;
  // The glyphs box holds only drawn pixels, while the band takes each letter's full frame,
  // including blank space above and below the ink.
  for (const auto& glyph : line->lettersArray) {
    glyphs.add(drawnink::drawnInk(*glyph));
    band.add({glyph->x, glyph->y, glyph->x + glyph->get_width(), glyph->y + glyph->get_height()});
  }
  EXPECT_LT(resting.right, glyphs.left) << "left of the line";
  EXPECT_GE(resting.top, band.top) << "within the line's band";
  EXPECT_LE(resting.bottom, band.bottom) << "within the line's band";
  auto expectOnTheSpot = [&](const std::string& what) {
    const drawnink::Box drawn = drawnink::drawnInk(*box);
    EXPECT_NEAR(drawn.left, resting.left, 1.5) << what;
    EXPECT_NEAR(drawn.top, resting.top, 1.5) << what;
    EXPECT_NEAR(drawn.right, resting.right, 1.5) << what;
    EXPECT_NEAR(drawn.bottom, resting.bottom, 1.5) << what;
  };
  // Starts with true because the box rests unchecked; the second pass then begins from the
  // "checked" rest that the first one reached.
  for (bool value : {true, false}) {
    box->set_daValue(value);
    for (int i = 0; i < 30; ++i) {
      // Measured before the update, so the first frame of each move is covered too.
      expectOnTheSpot(shown(*box) + " frame " + std::to_string(box->animation->get_curAnim()->curFrame));
      box->update(0.02);
    }
    // 30 steps of 0.02 s must be enough to end the move, or the resting frame checked next would
    // not have been reached.
    EXPECT_EQ(shown(*box), value ? "checked" : "unchecked");
    expectOnTheSpot(shown(*box));
  }
}
