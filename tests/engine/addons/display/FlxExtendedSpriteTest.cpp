// Mouse-driven sprites with the mouse-control plug-in: the plug-in
// requirement, click candidates and their order, zones, drags with offsets,
// snapping and locks, throws, springs, clicks counted on press or release,
// and gravity set-up. Mouse events go through the stage as the platform's
// would, one step per frame.
#include "engine/addons/display/FlxExtendedSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/addons/display/FlxMouseSpring.h"
#include "engine/addons/plugin/FlxMouseControl.h"
#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "platform/runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::addons::display::FlxExtendedSprite;
using flixel::addons::plugin::FlxMouseControl;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

// Runs a small game with the mouse plug-in added. Tests queue up mouse events with move(), press()
// and release(), then call step() to let the plug-in and the sprites react. A press takes two
// steps to find its target, since the plug-in runs before the sprites.
class FlxExtendedSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plug-in's settings are static and shared between tests, so the order is set here instead
    // of relying on what ran before.
    FlxMouseControl::sortIndex = "y";
    FlxMouseControl::sortOrder = FlxMouseControl::ASCENDING;
    plugin = make<FlxMouseControl>();
    FlxG::plugins->add(plugin);
  }
  void TearDown() override {
    // Static state outlives the fixture; a click target left behind would reach into the next
    // test.
    FlxMouseControl::clear();
    FlxMouseControl::sortOrder = FlxMouseControl::ASCENDING;
  }
  static Ref<FlxExtendedSprite> box(double x, double y, int32_t size = 50) {
    auto s = make<FlxExtendedSprite>(x, y);
    s->makeGraphic(size, size);
    return s;
  }
  void move(double x, double y) { game.window(WindowEventType::MouseMove, x, y); }
  void press(double x, double y) { game.window(WindowEventType::MouseDown, x, y); }
  void release(double x, double y) { game.window(WindowEventType::MouseUp, x, y); }
  // One engine step (plug-ins first), then the sprites, as a state would.
  template <class... S>
  void step(S&... sprites) {
    // The plug-in runs in here, ahead of the sprites, so a sprite that offers itself below is
    // considered only in the next step.
    game.frame();
    (sprites->update(0.02), ...);
  }

  // Declared before the plug-in, so it is built first and destroyed last; SetUp() already needs
  // its FlxG::plugins.
  testing_input::InputTestGame game;
  Ref<FlxMouseControl> plugin;
};

// Uses its own game and not the fixture, because the fixture would add the plug-in whose absence
// is tested.
TEST(FlxExtendedSpriteNoPlugin, EnablingWithoutThePluginThrowsTheExactText) {
  testing_input::InputTestGame game;
  auto s = make<FlxExtendedSprite>();
  struct Case {
    std::string name;
    std::function<void()> call;
  };
  // The names are part of the expected message, so they must be spelled as the methods are.
  const std::vector<Case> cases = {
      {"enableMouseClicks", [&] { s->enableMouseClicks(false); }},
      {"enableMouseDrag", [&] { s->enableMouseDrag(); }},
      {"enableMouseThrow", [&] { s->enableMouseThrow(1, 1); }},
      {"enableMouseSpring", [&] { s->enableMouseSpring(); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << " did not throw";
    } catch (const platform::rt::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "FlxExtendedSprite." + c.name + " called but FlxMouseControl plugin not activated");
    }
  }
  // The refused calls must not leave the sprite half enabled.
  EXPECT_FALSE(s->clickable);
  EXPECT_FALSE(s->draggable);
  EXPECT_FALSE(s->throwable);
  EXPECT_FALSE(s->hasMouseSpring);
  s->enableMouseSnap(8, 8);  // needs no plug-in
  EXPECT_TRUE(s->_snapOnDrag);
}

TEST_F(FlxExtendedSpriteTest, TheCandidateLowestOnScreenIsPickedUnlessDescending) {
  for (int32_t order : {FlxMouseControl::ASCENDING, FlxMouseControl::DESCENDING}) {
    FlxMouseControl::sortOrder = order;
    // The boxes span 100 to 150 and 120 to 170 vertically, so the press at (120, 130) hits both
    // and the sort order has to decide.
    auto upper = box(100, 100);
    auto lower = box(100, 120);
    upper->enableMouseClicks(false);
    lower->enableMouseClicks(false);
    move(120, 130);
    press(120, 130);
    step(upper, lower);  // both see the press and offer themselves
    step(upper, lower);  // the plug-in picks one
    EXPECT_EQ(FlxMouseControl::clickTarget, order == FlxMouseControl::ASCENDING ? lower : upper);
    // Keeps a reference of its own, as the release empties clickTarget while the sprite's state is
    // still to be checked.
    auto picked = FlxMouseControl::clickTarget;
    EXPECT_TRUE(picked->isPressed);
    EXPECT_EQ(picked->get_clicks(), 1);
    release(120, 130);
    step(upper, lower);
    EXPECT_FALSE(FlxMouseControl::clickTarget);
    EXPECT_FALSE(picked->isPressed);
    step(upper, lower);
  }
}

TEST_F(FlxExtendedSpriteTest, APressOutsideTheZoneAddsNothing) {
  auto s = box(100, 100);
  s->enableMouseClicks(false);
  // The press at (120, 120) is inside the box but outside this zone, which runs from 500 to 550
  // both ways, so only the zone can turn it away.
  FlxMouseControl::mouseZone = flixel::math::FlxRect::get(500, 500, 50, 50);
  move(120, 120);
  press(120, 120);
  step(s);
  // Checked between the two steps, when an accepted offer would still be waiting for the plug-in
  // to pick it.
  EXPECT_TRUE(FlxMouseControl::_clickStack.empty());
  step(s);
  EXPECT_FALSE(FlxMouseControl::clickTarget);
}

TEST_F(FlxExtendedSpriteTest, DragStartsWithTheFirstMovementAndFollowsTheMouse) {
  auto s = box(100, 100);
  int started = 0, stopped = 0;
  s->enableMouseDrag();
  s->mouseStartDragCallback = platform::rt::Callable::from([&] { ++started; });
  s->mouseStopDragCallback = platform::rt::Callable::from([&] { ++stopped; });
  move(120, 120);
  press(120, 120);
  // The first step offers the sprite, the second makes it the target, and the third shows that
  // holding still changes nothing.
  step(s);
  step(s);
  step(s);
  EXPECT_FALSE(s->isDragged) << "a press without movement does not start a drag";
  move(125, 122);
  step(s);
  EXPECT_TRUE(s->isDragged);
  EXPECT_EQ(started, 1);
  move(145, 152);
  step(s);
  // The grip is measured where the drag starts, not where the button went down: 125 - 100 = 25 and
  // 122 - 100 = 22. So the box lands at 145 - 25 = 120 and 152 - 22 = 130.
  EXPECT_DOUBLE_EQ(s->x, 120);
  EXPECT_DOUBLE_EQ(s->y, 130);
  release(145, 152);
  step(s);
  EXPECT_FALSE(s->isDragged);
  EXPECT_EQ(stopped, 1);
}

TEST_F(FlxExtendedSpriteTest, SnapLockAndBounds) {
  auto s = box(100, 100);
  s->enableMouseDrag(true);  // the frame centre under the mouse
  s->enableMouseSnap(16, 16);
  s->setDragLock(true, false);
  move(120, 120);
  press(120, 120);
  step(s);
  step(s);
  // With the centre of a 50 pixel box held, x is 62 - 25 = 37, and snapping down to a multiple of
  // 16 gives 32. The mouse's 300 must not show in y.
  move(62, 300);
  step(s);
  step(s);
  EXPECT_DOUBLE_EQ(s->x, 32) << "37 snaps to 32";
  EXPECT_DOUBLE_EQ(s->y, 96) << "vertical drag locked; 100 snaps to 96";
  // The bounds reach from x 60 to 160, so a box 50 wide can go no further than 110. The mouse asks
  // for 300 - 25 = 275, which is cut to 110 and snapped to 6 x 16 = 96.
  s->boundsRect = flixel::math::FlxRect::get(60, 0, 100, 200);
  move(300, 300);
  step(s);
  EXPECT_DOUBLE_EQ(s->x, 96) << "kept inside the bounds (110) then snapped";
  s->enableMouseSnap(0, 0);
  s->boundsRect = nullptr;
  // 77 - 25 = 52 is not a multiple of 16, so the result shows that the old grid is gone, and that
  // a grid of 0 does not divide by zero.
  move(77, 300);
  step(s);
  EXPECT_DOUBLE_EQ(s->x, 52) << "a snap grid of 0 counts as 1";
  release(77, 300);
  step(s);
}

TEST_F(FlxExtendedSpriteTest, ThrowUsesTheMouseSpeedOfTheLastStep) {
  auto s = box(100, 100);
  s->enableMouseThrow(2, 2);
  EXPECT_TRUE(s->clickable);
  move(120, 120);
  press(120, 120);
  step(s);
  step(s);
  // Without a target the release would have nothing to throw, so the test stops here.
  ASSERT_EQ(FlxMouseControl::clickTarget, s);
  move(125, 120);
  release(125, 120);
  // Runs the engine frame without the sprite's own update, so the velocity is read as the release
  // left it: 5 pixels of movement times the factor 2 gives 10.
  game.frame();
  EXPECT_DOUBLE_EQ(s->velocity->x, 10);
  EXPECT_DOUBLE_EQ(s->velocity->y, 0);
}

TEST_F(FlxExtendedSpriteTest, ClicksCountOnReleaseWhenAsked) {
  auto s = box(100, 100);
  s->enableMouseClicks(true);
  move(120, 120);
  press(120, 120);
  step(s);
  step(s);
  // The sprite is already the target by now; counting on press would give 1 here, as in the
  // candidate test.
  EXPECT_EQ(s->get_clicks(), 0);
  release(120, 120);
  step(s);
  EXPECT_EQ(s->get_clicks(), 1);
  s->disableMouseClicks();
  EXPECT_FALSE(s->clickable);
}

TEST_F(FlxExtendedSpriteTest, SpringPullsTowardsTheMouse) {
  auto s = box(0, 0);
  // False lets the spring pull with no button held, so moving the mouse is enough.
  auto spring = s->enableMouseSpring(false);
  move(100, 0);
  game.frame();
  s->update(0.02);
  EXPECT_NEAR(s->x, 9.5, 1e-9) << "100 x 0.1 x 0.95";
  EXPECT_TRUE(s->clickable);

  // Acting only while pressed, a release resets the velocity.
  s->springOnPressed = true;
  // No button is down, so this update takes the release path and clears the velocity built up
  // above.
  s->update(0.02);
  EXPECT_DOUBLE_EQ(spring->_vx, 0);
  // The sprite is still far from the mouse at 100, so one update gives this second spring a
  // velocity that its reset could lose.
  auto kept = make<flixel::addons::display::FlxMouseSpring>(s.get(), true);
  kept->update(0);
  kept->reset();
  EXPECT_NE(kept->_vx, 0) << "retainVelocity keeps the velocity through a reset";
  EXPECT_DOUBLE_EQ(kept->_dx, 0);
}

TEST_F(FlxExtendedSpriteTest, GravitySetUp) {
  auto s = box(0, 0);
  // Zero on both axes counts as having no gravity; one axis other than zero is enough to turn it
  // on.
  s->setGravity(0, 0);
  EXPECT_FALSE(s->hasGravity);
  EXPECT_DOUBLE_EQ(s->acceleration->x, 0);
  s->setGravity(0, 400);
  EXPECT_TRUE(s->hasGravity);
  EXPECT_DOUBLE_EQ(s->acceleration->y, 400);
  s->flipGravity();
  // The flip must change the acceleration in force and the stored gravityY together.
  EXPECT_DOUBLE_EQ(s->acceleration->y, -400);
  EXPECT_EQ(s->gravityY, -400);
}

}  // namespace
