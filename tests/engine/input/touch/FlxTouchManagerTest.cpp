/*
 * Sends finger events through a test game and checks the global touch manager's list of touches. A
 * touch joins the list when its finger goes down, moves through the pressed and released states
 * one step at a time, and leaves the list some frames after the finger lifts. Its object is then
 * used again for a later finger. The last tests drop touches early, through reset and destroy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/input/InputTestGame.h"

using flixel::FlxG;
using flixel::input::touch::FlxTouch;
using platform::app::WindowEventType;

namespace {

class FlxTouchManagerTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
  flixel::input::touch::FlxTouchManager& touches() { return *FlxG::touches; }
  // Only the type, position and finger id matter here. The button and the 0 before the id just
  // fill the places in between.
  void finger(WindowEventType type, int id, double x, double y) {
    game.window(type, x, y, platform::app::MouseButton::Left, 0, id);
  }
};

TEST_F(FlxTouchManagerTest, FingersAppearInEventOrder) {
  // The higher id comes first, so the checks below can tell event order from id order.
  finger(WindowEventType::TouchBegin, 4, 10, 20);
  finger(WindowEventType::TouchBegin, 1, 30, 40);
  game.frame();
  ASSERT_EQ(touches().list.size(), 2u);
  auto started = touches().justStarted();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0]->get_touchPointID(), 4);
  EXPECT_EQ(started[1]->get_touchPointID(), 1);
  EXPECT_EQ(touches().getFirst()->get_touchPointID(), 4);
  EXPECT_EQ(touches().getByID(1)->x, 30);
  EXPECT_EQ(touches().getByID(1)->screenY, 40);
  EXPECT_DOUBLE_EQ(touches().getByID(4)->justPressedPosition->x, 10);
  finger(WindowEventType::TouchMove, 1, 35, 45);
  finger(WindowEventType::TouchMove, 9, 0, 0);  // unknown: ignored
  game.frame();
  EXPECT_TRUE(touches().getByID(1)->get_pressed());
  EXPECT_EQ(touches().getByID(1)->x, 35);
  // A given array is emptied before it is filled.
  std::vector<platform::rt::Ref<FlxTouch>> reuse{touches().list[0]};
  touches().justReleased(&reuse);
  EXPECT_TRUE(reuse.empty());
}

TEST_F(FlxTouchManagerTest, EndedTouchesAreReusedAndRecordSwipes) {
  finger(WindowEventType::TouchBegin, 2, 100, 100);
  game.frame();
  // The pointer is kept to show below that finger 7 gets this same object.
  FlxTouch* first = touches().getByID(2);
  game.frame();
  std::vector<platform::rt::Ref<flixel::input::FlxSwipe>> swipes;
  FlxG::signals->postUpdate.add([&] {
    for (const auto& v : FlxG::swipes->items) swipes.push_back(v.as<flixel::input::FlxSwipe>());
  });
  finger(WindowEventType::TouchMove, 2, 160, 100);
  finger(WindowEventType::TouchEnd, 2, 160, 100);
  game.frame();
  EXPECT_TRUE(first->get_justReleased());
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0]->ID, 2);
  // From (100, 100) to (160, 100) is a swipe to the right, which is 90 degrees.
  EXPECT_DOUBLE_EQ(swipes[0]->get_angle(), 90);
  game.frame();
  EXPECT_EQ(touches().list.size(), 1u);  // RELEASED, still listed
  // Removal comes on the third frame after the end event: the first reads just released, the
  // second released, and this one drops the touch.
  game.frame();
  EXPECT_TRUE(touches().list.empty());
  EXPECT_FALSE(touches().getByID(2));

  finger(WindowEventType::TouchBegin, 7, 5, 5);
  // The touch can be found as soon as the event arrives, before a frame has run.
  EXPECT_EQ(touches().getByID(7), first);
  game.frame();
  EXPECT_TRUE(first->get_justPressed());
  EXPECT_EQ(first->get_touchPointID(), 7);
}

TEST_F(FlxTouchManagerTest, ResetDropsHeldFingers) {
  finger(WindowEventType::TouchBegin, 3, 10, 10);
  game.frame();
  touches().reset();
  EXPECT_TRUE(touches().list.empty());
  EXPECT_FALSE(touches().getByID(3));
  // The finger lifts after reset has dropped its touch, so the event finds no match and must not
  // bring one back.
  finger(WindowEventType::TouchEnd, 3, 10, 10);  // ignored
  game.frame();
  EXPECT_TRUE(touches().list.empty());
}

TEST_F(FlxTouchManagerTest, DestroyStopsListening) {
  // The test holds its own reference, so the list can still be read after destroy.
  auto manager = FlxG::touches;
  manager->destroy();
  EXPECT_FALSE(game.stage->hasEventListener("touchBegin"));
  EXPECT_TRUE(manager->list.empty());
}

}  // namespace
