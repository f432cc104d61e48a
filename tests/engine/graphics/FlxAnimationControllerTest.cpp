/*
 * Exercises a sprite's animation controller: building animations from index lists and frame names,
 * playing and chaining them, reporting frames and finishes, and removing, replacing or copying
 * them. A test first gives the fixture's sprite a tile sheet or a named atlas, since animations
 * refer to frames by their position in it. It then adds animations, moves time on with update and
 * compares what the controller, the sprite and the callbacks show. At a rate of 10 a frame lasts
 * 0.1, which is where the time steps come from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/animation/FlxPrerotatedAnimation.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::animation::FlxAnimation;
using flixel::animation::FlxAnimationController;
using flixel::animation::FlxPrerotatedAnimation;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using gfxtest::TestSprite;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using Ints = std::vector<int32_t>;

namespace {

class FlxAnimationControllerTest : public gfxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    sprite = make<TestSprite>();
  }
  void TearDown() override {
    // Released before the base fixture is torn down, the reverse of the order in SetUp.
    sprite = nullptr;
    GraphicsTest::TearDown();
  }
  // A sheet of `count` 8 x 8 tiles in one row.
  void giveTiles(int32_t count) {
    // The width decides the frame count: 4 tiles make a 32 x 8 image, cut into frames 0 to 3.
    auto g = gfxtest::graphic(8 * count, 8, "tiles" + std::to_string(count));
    sprite->setFrames(FlxTileFrames::fromGraphic(g, FlxPoint::get(8, 8)));
  }
  // An atlas with frames of the given names, in this order.
  void giveAtlas(const std::vector<std::string>& names) {
    std::string text;
    int x = 0;
    // One packer line per name, such as "sing0001 = 1 0 1 1"; the x position equals the frame's
    // index in the atlas.
    for (auto& n : names) text += n + " = " + std::to_string(x++) + " 0 1 1\n";
    // The counter gives each atlas an image key of its own, because an image keeps the first atlas
    // read for it.
    auto g = gfxtest::graphic(64, 8, "atlas" + std::to_string(++atlases));
    sprite->setFrames(FlxAtlasFrames::fromSpriteSheetPacker(g, text));
  }
  // An absent animation also gives an empty list, so tests for absence ask getByName instead.
  Ints framesOf(const std::string& name) {
    auto anim = sprite->animation->getByName(name);
    return anim ? anim->frames->items : Ints{};
  }
  Ref<FlxAnimationController> controller() { return sprite->animation; }

  Ref<TestSprite> sprite;
  int atlases = 0;
};

}  // namespace

TEST_F(FlxAnimationControllerTest, AddKeepsOrFiltersTheCallersList) {
  giveTiles(4);
  // Four tiles allow the indices 0 to 3, so 5 has no frame. The filtered result goes into a new
  // list and the caller's stays as it was.
  auto mixed = platform::rt::List<int32_t>::of({0, 5, 1});
  controller()->add("mixed", mixed);
  EXPECT_EQ(framesOf("mixed"), (Ints{0, 1}));
  EXPECT_EQ(mixed->items, (Ints{0, 5, 1}));
  EXPECT_NE(controller()->getByName("mixed")->frames, mixed);

  auto fine = platform::rt::List<int32_t>::of({0, 1});
  controller()->add("fine", fine);
  // With nothing to filter out, the animation holds the caller's own list object, not a copy.
  EXPECT_EQ(controller()->getByName("fine")->frames, fine);

  // No index survives the filter, so no animation is registered at all.
  controller()->add("none", Ints{7});
  EXPECT_FALSE(controller()->getByName("none"));

  // Append drops 9 and adds the rest in place. As the list is shared, the caller's `fine` grows
  // too.
  controller()->append("fine", Ints{3, 9, 2});
  EXPECT_EQ(fine->items, (Ints{0, 1, 3, 2}));
  controller()->append("absent", Ints{1});
  EXPECT_FALSE(controller()->getByName("absent"));
}

TEST_F(FlxAnimationControllerTest, BuildingFromFrameNames) {
  // Positions matter below: the sing frames are 0 to 2, then idle0002 is 3, idle0000 is 4,
  // idle0001 is 5, idle-alt0001 is 6 and x.png is 7.
  giveAtlas({"sing0000", "sing0001", "sing0002", "idle0002", "idle0000", "idle0001", "idle-alt0001", "x.png"});
  // The indices are matched by number, so 2 finds "sing0002"; 9 finds nothing and is skipped.
  controller()->addByIndices("sing", "sing", {0, 2, 9}, "");
  EXPECT_EQ(framesOf("sing"), (Ints{0, 2}));
  // String indices are joined to the prefix as written: "sing0000" exists, "sing02" does not.
  controller()->addByStringIndices("str", "sing", {"0000", "02"}, "");
  EXPECT_EQ(framesOf("str"), (Ints{0}));
  controller()->addByPrefix("idle", "idle");
  // The alternative frame reads as no number (0) and keeps its place among the zeros.
  EXPECT_EQ(framesOf("idle"), (Ints{4, 6, 5, 3}));
  // Names keep the order of the call, not that of the atlas, and unknown ones are skipped.
  controller()->addByNames("names", {"idle0001", "nope", "sing0000"});
  EXPECT_EQ(framesOf("names"), (Ints{5, 0}));
  controller()->appendByPrefix("names", "x");
  EXPECT_EQ(framesOf("names"), (Ints{5, 0, 7}));
  controller()->addByPrefix("nothing", "walk");
  EXPECT_FALSE(controller()->getByName("nothing"));

  EXPECT_EQ(controller()->findSpriteFrame("sing", 1, ""), 1);
  // Frame 6, "idle-alt0001", also starts with the prefix and ends in 1, but does not match because
  // its number reads as 0.
  EXPECT_EQ(controller()->findSpriteFrame("idle", 1, ""), 5);
  EXPECT_EQ(controller()->findSpriteFrame("sing", 3, ""), -1);

  // Without frames only add and append do anything.
  auto bare = make<TestSprite>();
  bare->animation->addByPrefix("idle", "idle");
  EXPECT_FALSE(bare->animation->getByName("idle"));
}

TEST_F(FlxAnimationControllerTest, PostfixLengthComesFromTheFirstFrame) {
  giveAtlas({"idle2.png", "idle10.png", "idle1.png"});
  controller()->addByPrefix("idle", "idle");
  // Sorted by number as 1, 2, 10, which gives positions 2, 0, 1. Sorting as text would put idle10
  // before idle2.
  EXPECT_EQ(framesOf("idle"), (Ints{2, 0, 1}));
  controller()->addByIndices("ten", "idle", {10}, ".png");
  EXPECT_EQ(framesOf("ten"), (Ints{1}));
}

TEST_F(FlxAnimationControllerTest, FrameIndexWrapsAndCallsBack) {
  giveTiles(4);
  std::vector<std::string> calls;
  controller()->callback = Callable::from([&](Value name, int32_t frameNumber, int32_t frameIndex) {
    calls.push_back(name.toString() + " " + std::to_string(frameNumber) + " " + std::to_string(frameIndex));
  });
  // 7 wraps to 7 % 4 = 3, and the wrapped value is both stored and returned.
  EXPECT_EQ(controller()->set_frameIndex(7), 3);
  EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(3));
  // A negative index is kept as -1 in the controller while the sprite falls back to frame 0.
  EXPECT_EQ(controller()->set_frameIndex(-1), -1);
  EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(0));
  controller()->set_frameIndex(2);
  // No animation is playing, so the name arrives as null and the frame number repeats the frame
  // index. The callback hears the index after wrapping, 3 and not 7.
  EXPECT_EQ(calls, (std::vector<std::string>{"null 3 3", "null -1 -1", "null 2 2"}));

  auto bare = make<TestSprite>();
  // With no frames the index cannot be set and -1 comes back; with no animation the controller
  // counts as finished and not paused.
  EXPECT_EQ(bare->animation->set_frameIndex(3), -1);
  EXPECT_TRUE(bare->animation->get_finished());
  EXPECT_FALSE(bare->animation->get_paused());
}

// A looped animation of one frame comes back to it on every tick: the
// callback hears each tick, the sprite keeps the frame it shows, and a frame
// set on the sprite meanwhile gives way to the animation's on the next.
TEST_F(FlxAnimationControllerTest, OneFrameLoopKeepsTheSpritesFrame) {
  giveTiles(4);
  controller()->add("still", Ints{2}, 10);
  controller()->play("still");
  ASSERT_EQ(sprite->frame, sprite->frames->getByIndex(2));
  int ticks = 0;
  // Set after play, so that only the ticks from update are counted.
  controller()->callback = Callable::from([&](Value, int32_t, int32_t frameIndex) {
    EXPECT_EQ(frameIndex, 2);
    ++ticks;
  });
  const int setsBefore = sprite->frameSets;
  // Each step of 0.11 exceeds the delay of 0.1 once. The surplus grows by 0.01 a step to 0.05 and
  // never adds up to an extra tick.
  for (int i = 0; i < 5; ++i) controller()->update(0.11);
  EXPECT_EQ(ticks, 5);
  // Coming back to the frame already shown must not set it on the sprite again.
  EXPECT_EQ(sprite->frameSets, setsBefore);

  sprite->set_frame(sprite->frames->getByIndex(0));
  controller()->update(0.11);
  EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(2));
}

TEST_F(FlxAnimationControllerTest, PlayStopsSwitchesAndMarksFlips) {
  giveTiles(4);
  // "a" loops and is flipped; "b" and "c" are not flipped. That difference is what the checks of
  // `dirty` rely on.
  controller()->add("a", Ints{0, 1, 2, 3}, 10, true, true);
  controller()->add("b", Ints{3, 2}, 10);
  controller()->add("c", Ints{1}, 10);
  controller()->play("a");
  EXPECT_EQ(*controller()->get_name(), "a");
  EXPECT_TRUE(sprite->dirty);
  sprite->dirty = false;
  controller()->play("b");
  // Going from a flipped animation to an unflipped one changes the picture's orientation, so the
  // sprite is marked for redrawing.
  EXPECT_TRUE(sprite->dirty);
  // Switching stops the animation that was playing, which marks it finished even though it loops.
  EXPECT_TRUE(controller()->getByName("a")->finished);
  sprite->dirty = false;
  controller()->play("c");
  // Neither "b" nor "c" is flipped, so the switch leaves the flag alone, although the frame
  // changes.
  EXPECT_FALSE(sprite->dirty);
  EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(1));

  // An unknown name leaves the current animation in place, whereas null stops it and leaves none.
  controller()->play("unknown");
  EXPECT_EQ(*controller()->get_name(), "c");
  controller()->play(std::nullopt);
  EXPECT_FALSE(controller()->get_curAnim());
  EXPECT_TRUE(controller()->getByName("c")->finished);
}

TEST_F(FlxAnimationControllerTest, ReplayingResumesUnlessForced) {
  giveTiles(4);
  controller()->add("run", Ints{0, 1, 2, 3}, 10);
  controller()->play("run");
  // 0.25 holds two full delays of 0.1, so the animation goes from frame 0 to 2 with 0.05 left
  // over.
  controller()->update(0.25);
  EXPECT_EQ(controller()->get_curAnim()->curFrame, 2);
  controller()->pause();
  // Playing the current animation again without force only lifts the pause; the position stays.
  // Force starts it over at frame 0.
  controller()->play("run");
  EXPECT_FALSE(controller()->get_paused());
  EXPECT_EQ(controller()->get_curAnim()->curFrame, 2);
  controller()->play("run", true);
  EXPECT_EQ(controller()->get_curAnim()->curFrame, 0);
}

TEST_F(FlxAnimationControllerTest, FinishCallbackOncePerFinish) {
  giveTiles(4);
  std::vector<std::string> finished;
  controller()->finishCallback = Callable::from([&](std::string name) { finished.push_back(name); });
  controller()->add("once", Ints{0, 1, 2, 3}, 10, false);
  controller()->add("still", Ints{2}, 0, false);

  controller()->play("once");
  // Three delays fit into 0.35: the last frame appears with 0.05 on the timer. Adding 0.04 makes
  // 0.09, still within the delay; 0.02 more makes 0.11 and ends it.
  controller()->update(0.35);
  EXPECT_EQ(controller()->get_curAnim()->curFrame, 3);
  controller()->update(0.04);
  EXPECT_TRUE(finished.empty());
  // One full delay after the last frame was shown.
  controller()->update(0.02);
  EXPECT_EQ(finished, (std::vector<std::string>{"once"}));
  // Once finished, further time reports nothing more.
  controller()->update(1);
  EXPECT_EQ(finished.size(), 1u);

  // A zero frame rate finishes at once, reported one time.
  controller()->play("still");
  EXPECT_EQ(finished, (std::vector<std::string>{"once", "still"}));
  controller()->play("still");
  // Playing a finished animation starts it anew, so it finishes, and is reported, again.
  EXPECT_EQ(finished.size(), 3u);

  // finish and reset each report once; stop and pause never.
  controller()->play("once", true);
  controller()->stop();
  controller()->pause();
  EXPECT_EQ(finished.size(), 3u);
  // These two calls bring the count from 3 to 5. That finish still reports shows that the stop
  // before it did not use up the report.
  controller()->finish();
  controller()->reset();
  EXPECT_EQ(finished.size(), 5u);
}

TEST_F(FlxAnimationControllerTest, ChainingFromTheFinishCallback) {
  giveTiles(4);
  controller()->add("intro", Ints{0, 1}, 10, false);
  controller()->add("loop", Ints{2, 3}, 10);
  int chained = 0;
  // The callback switches animations while the controller is still inside update, so update must
  // cope with a changed current animation when the callback returns.
  controller()->finishCallback = Callable::from([&](std::string name) {
    if (name == "intro") {
      ++chained;
      controller()->play("loop");
    }
  });
  controller()->play("intro");
  // Frame 1 appears after 0.1 and "intro" ends after 0.2, so a single update of 0.25 reaches the
  // finish and the switch.
  controller()->update(0.25);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(*controller()->get_name(), "loop");
  // "loop" repeats and so never finishes; the callback is not called again.
  controller()->update(1);
  EXPECT_EQ(chained, 1);
}

TEST_F(FlxAnimationControllerTest, RemovingOrReplacingThePlayingAnimationIsSafe) {
  giveTiles(4);
  controller()->add("run", Ints{0, 1, 2, 3}, 10);
  controller()->play("run");
  // This reference keeps the removed animation alive, so that its cleared frame list can be
  // checked.
  auto running = controller()->get_curAnim();
  controller()->remove("run");
  EXPECT_FALSE(controller()->get_curAnim());
  EXPECT_FALSE(running->frames);
  // With no current animation, update has nothing to advance and the controller reports finished.
  controller()->update(1);
  EXPECT_TRUE(controller()->get_finished());

  // A replaced animation plays on until another is played.
  controller()->add("walk", Ints{0, 1}, 10);
  controller()->play("walk");
  auto old = controller()->get_curAnim();
  controller()->add("walk", Ints{2, 3}, 10);
  EXPECT_EQ(controller()->get_curAnim(), old);
  controller()->update(0.15);
  // Index 1 is the second frame of the old list {0, 1}; the new list {2, 3} would have given 3.
  EXPECT_EQ(controller()->frameIndex, 1);
  // The name now leads to the new animation, which is another object, so it starts at its first
  // frame, index 2, instead of resuming.
  controller()->play("walk");
  EXPECT_NE(controller()->get_curAnim(), old);
  EXPECT_EQ(controller()->frameIndex, 2);

  // Removing the animation from its own frame callback ends its update.
  controller()->callback = Callable::from([&](Value, int32_t, int32_t) { controller()->remove("walk"); });
  // Time for several ticks: the first one removes the animation, and the rest must not touch its
  // cleared frame list.
  controller()->update(0.5);
  EXPECT_FALSE(controller()->get_curAnim());
  controller()->callback = nullptr;
  // Both animations are gone by now, so this clears a controller that holds none.
  controller()->clearAnimations();
}

TEST_F(FlxAnimationControllerTest, FrameNameAndRandomFrame) {
  giveAtlas({"a", "b", "c"});
  controller()->add("all", Ints{0, 1, 2}, 10);
  controller()->play("all");
  // Choosing a frame by name ends the running animation, which would otherwise replace that frame
  // on a later tick.
  controller()->set_frameName(std::string("c"));
  EXPECT_FALSE(controller()->get_curAnim());
  EXPECT_EQ(controller()->frameIndex, 2);
  EXPECT_EQ(*controller()->get_frameName(), "c");
  // An unknown name changes nothing.
  controller()->set_frameName(std::string("zz"));
  EXPECT_EQ(controller()->frameIndex, 2);
  // The choice is random, so only its range, 0 to 2, can be checked, over several draws.
  for (int i = 0; i < 20; ++i) {
    controller()->randomFrame();
    EXPECT_GE(controller()->frameIndex, 0);
    EXPECT_LT(controller()->frameIndex, 3);
  }
}

TEST_F(FlxAnimationControllerTest, CopyFromPlaysTheSameAnimation) {
  giveTiles(4);
  controller()->add("a", Ints{0, 1}, 10);
  controller()->add("b", Ints{2, 3}, 5, false);
  controller()->play("b");
  // "b" starts on index 2; moving to 3 tells a copy of the shown frame from a fresh start.
  controller()->set_frameIndex(3);

  auto other = make<TestSprite>();
  // The copied animations hold frame indices only, so the other sprite needs the same frames
  // first.
  other->setFrames(sprite->frames);
  other->animation->copyFrom(controller().get());
  // Copies share the frame list object with the source, so a change to the list shows in both.
  EXPECT_EQ(other->animation->getByName("a")->frames, controller()->getByName("a")->frames);
  EXPECT_EQ(*other->animation->get_name(), "b");
  EXPECT_FALSE(other->animation->getByName("b")->looped);
  EXPECT_EQ(other->animation->frameIndex, 3);
}

TEST_F(FlxAnimationControllerTest, PrerotatedFramesFollowTheAngle) {
  // One tile for each 10 degrees of a full turn.
  giveTiles(36);
  sprite->bakedRotationAngle = 10;
  sprite->angle = -90;
  controller()->createPrerotated();
  // -90 is the same as 270 degrees, and 270 / 10 gives tile 27.
  EXPECT_EQ(controller()->frameIndex, 27);
  sprite->angle = 355;
  // 355 degrees lies between tiles 35 and 36; it rounds to 36, which wraps to 0. No time needs to
  // pass for the angle to be followed.
  controller()->update(0);
  EXPECT_EQ(controller()->frameIndex, 0);

  auto pre = make<FlxPrerotatedAnimation>(controller().get(), 10);
  EXPECT_EQ(pre->rotations, 36);
  EXPECT_EQ(pre->name, "prerotated_animation");
  int before = sprite->frameSets;
  // Two full turns lead back to tile 0, which is already shown, so the sprite's frame is not set
  // again.
  pre->set_angle(720);
  EXPECT_EQ(sprite->frameSets, before);
  // NaN matches no tile and cannot be turned into an index, so it is refused with an error.
  EXPECT_THROW(pre->set_angle(std::nan("")), platform::rt::Error);
  // A step of 0 degrees yields no rotations instead of a division by zero, and later angles leave
  // the index at 0.
  auto none = make<FlxPrerotatedAnimation>(controller().get(), 0);
  EXPECT_EQ(none->rotations, 0);
  none->set_angle(45);
  EXPECT_EQ(none->curIndex, 0);
}
