/*
 * Checks a single animation's timing, direction, start frame and state, mostly on a sprite with
 * four tiles. The `playing` helper adds an animation to the sprite's controller and starts it; the
 * tests then call the animation itself, so frame changes still reach the controller. curFrame is a
 * position in the animation's list, while curIndex is the sheet frame found there. The last test
 * does without a controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::animation::FlxAnimation;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using gfxtest::TestSprite;
using platform::rt::make;
using platform::rt::Ref;
using List = platform::rt::List<int32_t>;

namespace {

class FlxAnimationTest : public gfxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sprite = make<TestSprite>();
    auto g = gfxtest::graphic(32, 8, "four");
    sprite->setFrames(FlxTileFrames::fromGraphic(g, FlxPoint::get(8, 8)));
  }
  void TearDown() override {
    sprite = nullptr;
    GraphicsTest::TearDown();
  }
  // Made through the controller so that it is the current animation.
  Ref<FlxAnimation> playing(std::vector<int32_t> frames, double rate, bool looped, bool reversed = false,
                            int32_t frame = 0) {
    // Each call reuses the name "a", which replaces the earlier animation; forcing play then makes
    // the new one current from the requested start frame.
    sprite->animation->add("a", frames, rate, looped);
    sprite->animation->play("a", true, reversed, frame);
    return sprite->animation->get_curAnim();
  }

  Ref<TestSprite> sprite;
};

}  // namespace

TEST_F(FlxAnimationTest, TheTimerMustExceedTheDelay) {
  auto a = playing({0, 1, 2}, 10, true);
  EXPECT_DOUBLE_EQ(a->delay, 0.1);
  // The timer now equals the delay, which is not enough to advance.
  a->update(0.1);
  EXPECT_EQ(a->curFrame, 0);

  a->set_curFrame(2);
  // Drops the 0.1 left from the update above, which would add a fourth tick below.
  a->_frameTimer = 0;
  std::vector<int32_t> shown;
  sprite->animation->callback = platform::rt::Callable::from(
      [&](platform::rt::Value, int32_t frameNumber, int32_t) { shown.push_back(frameNumber); });
  a->update(0.35);
  // From the last frame, three delays wrap to 0 and go on to 1 and 2; 0.35 - 0.3 leaves 0.05 on
  // the timer.
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_NEAR(a->_frameTimer, 0.05, 1e-9);
}

TEST_F(FlxAnimationTest, OneShotRunsForwardsOrBackwards) {
  auto a = playing({0, 1, 2, 3}, 10, false);
  std::vector<int32_t> seen{a->curFrame};
  for (int i = 0; i < 5; ++i) {
    // Just over one delay, so each call makes one step at most.
    a->update(0.101);
    seen.push_back(a->curFrame);
  }
  // Three steps reach the last frame, the fourth finishes the animation there, and the fifth does
  // nothing.
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 3, 3}));
  EXPECT_TRUE(a->finished);

  auto r = playing({0, 1, 2, 3}, 10, false, true);
  EXPECT_EQ(r->curFrame, 3);
  for (int i = 0; i < 4; ++i) r->update(0.101);
  EXPECT_EQ(r->curFrame, 0);
  EXPECT_TRUE(r->finished);
}

TEST_F(FlxAnimationTest, StartFrameIsClampedMirroredOrRandom) {
  // A start past the end is clamped to 3. Reversed, it is clamped first and then counted from the
  // end: 10 gives 3 - 3 = 0, and 1 gives 3 - 1 = 2.
  EXPECT_EQ(playing({0, 1, 2, 3}, 10, true, false, 10)->curFrame, 3);
  EXPECT_EQ(playing({0, 1, 2, 3}, 10, true, true, 10)->curFrame, 0);
  EXPECT_EQ(playing({0, 1, 2, 3}, 10, true, true, 1)->curFrame, 2);
  // A start of -1 asks for a random frame, so only the range is checked.
  for (int i = 0; i < 10; ++i) {
    int32_t f = playing({0, 1, 2, 3}, 10, true, false, -1)->curFrame;
    EXPECT_GE(f, 0);
    EXPECT_LE(f, 3);
  }
}

TEST_F(FlxAnimationTest, PlayResumesOrRestarts) {
  auto a = playing({0, 1, 2, 3}, 10, false);
  a->update(0.15);
  // Same direction and not finished: play resumes at frame 1. Asking for the other direction
  // restarts at that direction's first frame, 3.
  a->play(false, false, 0);
  EXPECT_EQ(a->curFrame, 1);
  a->play(false, true, 0);
  EXPECT_EQ(a->curFrame, 3);
  // Finishing jumps to the last frame in the playing direction, which is 0 when reversed. Playing
  // after that starts over at 3.
  a->finish();
  EXPECT_EQ(a->curFrame, 0);
  a->play(false, true, 0);
  EXPECT_EQ(a->curFrame, 3);
  // While playing, only the direction changes; after stop, reverse also sets the animation running
  // again, so it is no longer finished.
  a->reverse();
  EXPECT_FALSE(a->reversed);
  EXPECT_EQ(a->curFrame, 3);
  a->stop();
  a->reverse();
  EXPECT_TRUE(a->reversed);
  EXPECT_EQ(a->curFrame, 3);
  EXPECT_FALSE(a->finished);
}

TEST_F(FlxAnimationTest, ZeroRateNeverAdvances) {
  auto a = playing({0, 1}, 0, true);
  EXPECT_DOUBLE_EQ(a->delay, 0);
  // No frame can ever follow, so even a looped animation counts as finished at once.
  EXPECT_TRUE(a->finished);
  a->update(10);
  EXPECT_EQ(a->curFrame, 0);
  a->set_frameRate(-5);
  EXPECT_DOUBLE_EQ(a->delay, 0);
}

TEST_F(FlxAnimationTest, OutsideTheListShowsFrameZero) {
  auto a = playing({3, 2}, 10, true);
  EXPECT_EQ(a->curIndex, 3);
  a->set_curFrame(5);
  // The fallback is frame 0 of the sheet, not the first entry of the list, which is 3.
  EXPECT_EQ(a->curIndex, 0);
  EXPECT_EQ(sprite->animation->frameIndex, 0);
}

TEST_F(FlxAnimationTest, CloneSharesTheFrameList) {
  auto a = playing({0, 1}, 12, false);
  a->flipY = true;
  auto c = a->clone(sprite->animation.get()).cast<FlxAnimation>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->frames, a->frames);
  // Pushed through the clone, yet counted by the original.
  c->frames->push(3);
  EXPECT_EQ(a->get_numFrames(), 3);
  // The clone takes over the settings but not the playing state: it has not been started.
  EXPECT_TRUE(c->finished);
  EXPECT_TRUE(c->flipY);
  EXPECT_DOUBLE_EQ(c->frameRate, 12);
  EXPECT_FALSE(c->looped);
}

TEST_F(FlxAnimationTest, WithoutAParentNothingIsReported) {
  int32_t before = sprite->animation->frameIndex;
  auto loose = make<FlxAnimation>(nullptr, "loose", List::of({0, 1, 2}), 10, false);
  loose->play();
  // Frame 2 appears after 0.2 and the end comes after 0.3, both within this one step.
  loose->update(0.5);
  EXPECT_TRUE(loose->finished);
  EXPECT_EQ(loose->curFrame, 2);
  EXPECT_EQ(sprite->animation->frameIndex, before);
}
