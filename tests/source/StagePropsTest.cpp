// Stage props, the two background crowds (on small atlases of their own,
// with the crowds' frame prefixes) and sprites attached to another sprite.
#include <gtest/gtest.h>

#include "AttachedSprite.h"
#include "BGSprite.h"
#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "GameplayObjectsTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"

using gameplaytest::writeAtlas;
using platform::rt::make;
using platform::rt::Ref;

namespace {

class StagePropsTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    gametest::writePng(folder.assets + "/images/wall.png", 64, 32, 0xFF204060u);
    // Each entry starts with the frames' prefix and how many frames carry it, which the frame
    // counts checked below rely on.
    writeAtlas(folder.assets, "boppers", {{"a", 4, 20, 20}, {"b", 3, 20, 20}});
    writeAtlas(folder.assets, "weeb/bgFreaks", {{"BG girls group", 30, 10, 10}, {"BG fangirls dissuaded", 30, 10, 10}});
    writeAtlas(folder.assets, "limo/limoDancer", {{"bg dancer sketch PINK", 30, 10, 10}});
  }
  static std::string animName(flixel::FlxSprite& s) {
    auto anim = s.animation->get_curAnim();
    return anim ? anim->name : "<none>";
  }
  static std::string frameName(flixel::FlxSprite& s) { return s.frame ? s.frame->name.value_or("") : ""; }
};

}  // namespace

TEST_F(StagePropsTest, AStillPropIsDrawnButNeverUpdated) {
  // No animation names are given, so the prop has no idle and turns itself inactive, which takes
  // it out of the update loop but not out of drawing.
  auto wall = make<BGSprite>(std::string("wall"), -600, -200, 0.9, 0.8);
  EXPECT_FALSE(wall->get_active());
  EXPECT_TRUE(wall->get_visible());
  EXPECT_DOUBLE_EQ(wall->get_width(), 64);
  EXPECT_DOUBLE_EQ(wall->x, -600);
  EXPECT_DOUBLE_EQ(wall->scrollFactor->x, 0.9);
  EXPECT_DOUBLE_EQ(wall->scrollFactor->y, 0.8);
  EXPECT_TRUE(wall->antialiasing);
  EXPECT_FALSE(wall->idleAnim);
  // Even a forced dance does nothing without an idle animation.
  wall->dance(true);
  EXPECT_EQ(animName(*wall), "<none>");

  auto blank = make<BGSprite>(std::nullopt, 0, 0);
  EXPECT_FALSE(blank->get_active());
}

TEST_F(StagePropsTest, AnAnimatedPropPlaysItsFirstAnimationAndRestartsItOnADance) {
  auto prop = make<BGSprite>(std::string("boppers"), 0, 0, 1, 1, std::vector<std::string>{"a", "b"});
  EXPECT_TRUE(prop->get_active());
  // The first name in the list becomes the idle; the others are added but not played.
  EXPECT_EQ(prop->idleAnim, "a");
  EXPECT_EQ(animName(*prop), "a");
  EXPECT_FALSE(prop->animation->getByName("a")->looped);
  // Long enough to leave frame 0, so that a restart can be told from an animation that goes on.
  prop->update(0.1);
  EXPECT_GT(prop->animation->get_curAnim()->curFrame, 0);
  prop->dance();
  EXPECT_GT(prop->animation->get_curAnim()->curFrame, 0) << "not forced: the running idle goes on";
  prop->dance(true);
  EXPECT_EQ(prop->animation->get_curAnim()->curFrame, 0);
  EXPECT_EQ(prop->animation->getByName("b")->get_numFrames(), 3);
  // The last argument makes the animations loop; left out above, it gave one that plays once.
  EXPECT_TRUE(make<BGSprite>(std::string("boppers"), 0, 0, 1, 1, std::vector<std::string>{"a"}, true)
                  ->animation->getByName("a")
                  ->looped);
}

TEST_F(StagePropsTest, TheLimoDancerAlternatesFromItsFirstFrame) {
  // The 30 frames are split evenly into two sides of 15, and construction ends on the left one, so
  // the first dance goes right.
  auto dancer = make<BackgroundDancer>(10, 20);
  EXPECT_EQ(animName(*dancer), "danceLeft");
  EXPECT_EQ(dancer->animation->getByName("danceLeft")->get_numFrames(), 15);
  EXPECT_EQ(dancer->animation->getByName("danceRight")->get_numFrames(), 15);
  for (const char* expected : {"danceRight", "danceLeft", "danceRight"}) {
    dancer->update(0.1);
    dancer->dance();
    EXPECT_EQ(animName(*dancer), expected);
    EXPECT_EQ(dancer->animation->get_curAnim()->curFrame, 0) << "forced";
  }
  // The loop ended on danceRight at its frame 0, which is the sheet's sixteenth frame, numbered
  // 0015.
  EXPECT_EQ(frameName(*dancer), "bg dancer sketch PINK0015");
}

TEST_F(StagePropsTest, TheSchoolCrowdSwapsBetweenItsTwoLooks) {
  // Construction runs a swap, which dances right and leaves isPissed false, and then plays
  // danceLeft directly. That last play does not turn the side, so the next dance goes left again.
  auto girls = make<BackgroundGirls>(-100, 190);
  EXPECT_FALSE(girls->isPissed);
  EXPECT_EQ(animName(*girls), "danceLeft") << "played after the swap's own dance";
  EXPECT_EQ(frameName(*girls).rfind("BG girls group", 0), 0u) << frameName(*girls);
  // The sides are uneven, 14 and 15, so at least one of the look's 30 frames is in neither.
  EXPECT_EQ(girls->animation->getByName("danceLeft")->get_numFrames(), 14);
  EXPECT_EQ(girls->animation->getByName("danceRight")->get_numFrames(), 15);
  girls->dance();
  EXPECT_EQ(animName(*girls), "danceLeft") << "the swap already danced right";
  girls->swapDanceType();
  EXPECT_TRUE(girls->isPissed);
  // A swap replaces the frames and dances at once. The last dance went left, so this one goes
  // right and starts at frame 0015 of the other look.
  EXPECT_EQ(frameName(*girls), "BG fangirls dissuaded0015");
  girls->swapDanceType();
  EXPECT_FALSE(girls->isPissed);
  EXPECT_EQ(frameName(*girls).rfind("BG girls group", 0), 0u);
}

TEST_F(StagePropsTest, AnAttachedSpriteFollowsItsTracker) {
  auto frame = make<AttachedSprite>(std::string("wall"));
  // Starts fixed to the screen; the tracker's scroll factor replaces this on the first update that
  // has one.
  EXPECT_DOUBLE_EQ(frame->scrollFactor->x, 0);
  EXPECT_DOUBLE_EQ(frame->get_width(), 64);
  auto bar = make<flixel::FlxSprite>(300, 600);
  bar->scrollFactor->set(0.5, 0.25);
  bar->set_alpha(0.8);
  bar->angle = 10;
  frame->xAdd = -4;
  frame->yAdd = -4;
  frame->angleAdd = 5;
  frame->alphaMult = 0.5;
  frame->update(0.016);
  EXPECT_DOUBLE_EQ(frame->x, 0) << "no tracker yet";
  frame->sprTracker = bar;
  frame->update(0.016);
  // The tracker's value plus the sprite's own: 300 - 4 = 296, 600 - 4 = 596, and for the angle 10
  // + 5 = 15. Alpha is multiplied instead, 0.8 * 0.5 = 0.4.
  EXPECT_DOUBLE_EQ(frame->x, 296);
  EXPECT_DOUBLE_EQ(frame->y, 596);
  EXPECT_DOUBLE_EQ(frame->scrollFactor->x, 0.5);
  EXPECT_DOUBLE_EQ(frame->scrollFactor->y, 0.25);
  EXPECT_DOUBLE_EQ(frame->angle, 15);
  EXPECT_NEAR(frame->alpha, 0.4, 1e-12);
  bar->set_visible(false);
  frame->update(0.016);
  EXPECT_TRUE(frame->get_visible()) << "visibility is not copied unless asked";
  frame->copyVisible = true;
  // Switched off, alpha and angle keep what was last copied, 0.4 and 15; still copying, they would
  // become 0.5 and 95.
  frame->copyAlpha = false;
  frame->copyAngle = false;
  bar->set_alpha(1);
  bar->angle = 90;
  frame->update(0.016);
  EXPECT_FALSE(frame->get_visible());
  EXPECT_NEAR(frame->alpha, 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(frame->angle, 15);
}

TEST_F(StagePropsTest, AnAttachedSpriteWithAPrefixPlaysItsIdle) {
  auto spinner = make<AttachedSprite>(std::string("boppers"), std::string("b"), std::nullopt, true);
  // The animation is called "idle" whatever prefix its frames have, here "b" with its 3 frames.
  EXPECT_EQ(animName(*spinner), "idle");
  EXPECT_EQ(spinner->animation->get_curAnim()->get_numFrames(), 3);
  EXPECT_TRUE(spinner->animation->get_curAnim()->looped);
  auto bare = make<AttachedSprite>();
  EXPECT_EQ(animName(*bare), "<none>");
}
