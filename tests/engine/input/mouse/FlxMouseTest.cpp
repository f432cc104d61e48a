/*
 * Sends window mouse events through a test game and checks what the global mouse, its buttons, its
 * cursor and the swipes report after a frame. Movement sets a global position, from which the
 * screen and world positions are worked out with the scale, zoom and scroll of the game and
 * camera. Button events become states that advance once per frame, and a release also records a
 * swipe. Two tests use pointers of their own to check the position maths directly. The last tests
 * cover the system cursor while the recorder is paused and the maths helpers that read the mouse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVelocity.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/input/InputTestGame.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/ui/Mouse.h"

using flixel::FlxG;
using flixel::input::FlxPointer;
using flixel::input::FlxSwipe;
using flixel::input::mouse::FlxMouseButton;
using flixel::math::FlxPoint;
using platform::app::MouseButton;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace {

class FlxMouseTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
  flixel::input::mouse::FlxMouse& mouse() { return *FlxG::mouse; }
  void move(double x, double y) { game.window(WindowEventType::MouseMove, x, y); }
  // The position defaults to (0, 0), so a test that depends on where the button went down or up
  // has to pass it.
  void button(bool down, MouseButton which = MouseButton::Left, double x = 0, double y = 0) {
    game.window(down ? WindowEventType::MouseDown : WindowEventType::MouseUp, x, y, which);
  }
  FlxSwipe* swipe(int32_t i = 0) { return FlxG::swipes->at(i).as<FlxSwipe>().get(); }
};

TEST_F(FlxMouseTest, PointerMathsFollowTheCamera) {
  auto camera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  auto pointer = make<FlxPointer>();
  EXPECT_EQ(pointer->toString(), "(x: 0 | y: 0)");
  struct Case {
    int32_t gx, gy;
    double sx, sy;
  };
  // Zoom 2 shows the middle half of the 1280 by 720 view, 640 by 360, starting at (320, 180). The
  // screen position is global / 2 plus that start: 0 gives 320, and 640 gives 320 + 320 = 640, so
  // the centre stays where it is.
  for (const Case& c : std::vector<Case>{{0, 0, 320, 180}, {640, 360, 640, 360}}) {
    pointer->_globalScreenX = c.gx;
    pointer->_globalScreenY = c.gy;
    auto p = pointer->getScreenPosition(camera.get());
    EXPECT_DOUBLE_EQ(p->x, c.sx);
    EXPECT_DOUBLE_EQ(p->y, c.sy);
    p->put();
  }
  camera->set_zoom(1);
  camera->scroll->set(100, -50);
  pointer->_globalScreenX = 10;
  pointer->_globalScreenY = 10;
  // At zoom 1 the world position is the screen position plus the scroll: 10 + 100 = 110 and 10 -
  // 50 = -40.
  auto world = pointer->getWorldPosition(camera.get());
  EXPECT_DOUBLE_EQ(world->x, 110);
  EXPECT_DOUBLE_EQ(world->y, -40);

  FlxG::get_scaleMode()->scale->set(2, 2);
  // The position is divided by the scale and cut to an integer: 101 / 2 = 50.5 becomes 50, and 51
  // / 2 = 25.5 becomes 25.
  pointer->setGlobalScreenPositionUnsafe(101, 51);
  EXPECT_EQ(pointer->_globalScreenX, 50);
  EXPECT_EQ(pointer->_globalScreenY, 25);
  FlxG::get_scaleMode()->scale->set(1.5, 1.5);
  // Cutting goes towards zero, not down: -1 / 1.5 is about -0.67 and becomes 0, not -1.
  pointer->setGlobalScreenPositionUnsafe(-1, -1);
  EXPECT_EQ(pointer->_globalScreenX, 0);
  EXPECT_EQ(pointer->_globalScreenY, 0);
  // No finite position: defined integers, no undefined conversion.
  FlxG::get_scaleMode()->scale->set(0, 0);
  // Here x is 0 / 0, which is not a number, and it ends as the smallest int32_t.
  pointer->setGlobalScreenPositionUnsafe(0, 5);
  EXPECT_EQ(pointer->_globalScreenX, std::numeric_limits<int32_t>::min());
  FlxG::get_scaleMode()->scale->set(1, 1);
}

TEST_F(FlxMouseTest, OverlapsUsesHalfOpenRectanglesAndExistingMembers) {
  auto pointer = make<FlxPointer>();
  auto object = make<flixel::FlxObject>(0, 0, 10, 10);
  // The object covers x from 0 up to but not including 10, so 9 is inside and 10 is outside.
  pointer->setGlobalScreenPositionUnsafe(9, 5);
  EXPECT_TRUE(pointer->overlaps(object.get()));
  pointer->setGlobalScreenPositionUnsafe(10, 5);
  EXPECT_FALSE(pointer->overlaps(object.get()));

  auto group = make<flixel::group::FlxGroup>();
  EXPECT_FALSE(pointer->overlaps(group.get()));
  // This object covers x = 10, where the pointer is, so only its exists flag can keep the group
  // from matching.
  auto hidden = make<flixel::FlxObject>(10, 0, 10, 10);
  hidden->set_exists(false);
  group->add(hidden);
  EXPECT_FALSE(pointer->overlaps(group.get()));
  // Covers x from 5 to 15 and exists. One matching member is enough for the group.
  group->add(make<flixel::FlxObject>(5, 0, 10, 10));
  EXPECT_TRUE(pointer->overlaps(group.get()));
}

TEST_F(FlxMouseTest, FollowsTheStageMouseEveryStep) {
  move(300, 200);
  game.frame();
  EXPECT_EQ(mouse().x, 300);
  EXPECT_EQ(mouse().screenY, 200);
  EXPECT_TRUE(mouse().get_justMoved());
  EXPECT_DOUBLE_EQ(mouse().cursorContainer->get_x(), 300);
  // No event came since the last frame, so the movement flag drops after one step.
  game.frame();
  EXPECT_FALSE(mouse().get_justMoved());
  // The world position is worked out again in each step, so scrolling alone moves it: 300 + 50 =
  // 350. The screen position stays at 300.
  FlxG::camera->scroll->set(50, 0);
  game.frame();
  EXPECT_EQ(mouse().x, 350);
  EXPECT_EQ(mouse().screenX, 300);
}

TEST_F(FlxMouseTest, WheelKeepsTheLastDeltaForOneStep) {
  // Two wheel events in one step are not added up: 3 and then -1 leave -1, not 2. The next frame
  // without an event sets the wheel to 0.
  game.window(WindowEventType::MouseWheel, 0, 0, MouseButton::Left, 3);
  game.window(WindowEventType::MouseWheel, 0, 0, MouseButton::Left, -1);
  game.frame();
  EXPECT_EQ(mouse().wheel, -1);
  game.frame();
  EXPECT_EQ(mouse().wheel, 0);
}

TEST_F(FlxMouseTest, LeavingReleasesRightAndMiddleButNotLeft) {
  button(true, MouseButton::Left);
  button(true, MouseButton::Right);
  button(true, MouseButton::Middle);
  game.frame();
  EXPECT_TRUE(mouse().get_justPressed());
  EXPECT_TRUE(mouse().get_justPressedRight());
  EXPECT_TRUE(mouse().get_justPressedMiddle());
  game.window(WindowEventType::MouseLeave);
  game.frame();
  EXPECT_TRUE(mouse().get_justReleasedRight());
  EXPECT_TRUE(mouse().get_justReleasedMiddle());
  // The left button stays held when the pointer leaves the window, and it has only moved on from
  // just pressed to pressed.
  EXPECT_TRUE(mouse().get_pressed());
  EXPECT_FALSE(mouse().get_justPressed());
}

TEST_F(FlxMouseTest, DisabledMouseIgnoresClicksButFollowsTheMouse) {
  // The flag stops buttons and the wheel but not the position, so x and justMoved still change.
  mouse().enabled = false;
  button(true);
  game.window(WindowEventType::MouseWheel, 0, 0, MouseButton::Left, 2);
  move(40, 30);
  game.frame();
  EXPECT_FALSE(mouse().get_pressed());
  EXPECT_EQ(mouse().wheel, 0);
  EXPECT_EQ(mouse().x, 40);
  EXPECT_TRUE(mouse().get_justMoved());
}

TEST_F(FlxMouseTest, PressPositionTicksAndOneSwipePerRelease) {
  move(100, 50);
  game.frame();
  button(true, MouseButton::Left, 100, 50);
  game.frame();
  // Buttons are looked up by negative ids: -1 is the left one and -2 the middle one. Ids 0 and 1
  // find nothing, as the end of this test checks.
  FlxMouseButton* left = FlxMouseButton::getByID(-1);
  ASSERT_TRUE(left);
  EXPECT_DOUBLE_EQ(left->justPressedPosition->x, 100);
  EXPECT_DOUBLE_EQ(left->justPressedPosition->y, 50);
  // The press is stamped with the game's tick count of the frame that saw it.
  EXPECT_EQ(left->justPressedTimeInTicks, game.game->get_ticks());
  int32_t pressedAt = left->justPressedTimeInTicks;
  game.frame();
  EXPECT_TRUE(left->current == flixel::input::FlxInputState::PRESSED);

  // Swipes live for the step that sees the release; the frame loop empties them.
  std::vector<Ref<FlxSwipe>> seen;
  // The list is empty again when frame() returns, so the swipes have to be collected inside the
  // frame. The stored references keep them alive after that.
  FlxG::signals->postUpdate.add([&] {
    for (const auto& v : FlxG::swipes->items) seen.push_back(v.as<FlxSwipe>());
  });
  move(100, 110);
  button(false, MouseButton::Left, 100, 110);
  game.frame();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(FlxG::swipes->get_length(), 0);
  EXPECT_EQ(seen[0]->ID, -1);
  // The drag runs from (100, 50) to (100, 110), which is 60 long and straight down, and down is
  // 180 degrees for a swipe.
  EXPECT_DOUBLE_EQ(seen[0]->get_distance(), 60);
  EXPECT_DOUBLE_EQ(seen[0]->get_angle(), 180);
  // Ticks are milliseconds and the duration is in seconds, hence the division by 1000.
  EXPECT_DOUBLE_EQ(seen[0]->get_duration(), (game.game->get_ticks() - pressedAt) / 1000.0);
  // The swipe owns its start: the button's next press does not move it.
  move(5, 5);
  button(true, MouseButton::Left, 5, 5);
  game.frame();
  EXPECT_DOUBLE_EQ(seen[0]->startPosition->y, 50);
  game.frame();
  // The second press added no swipe, since only a release makes one.
  EXPECT_EQ(seen.size(), 1u);

  EXPECT_EQ(FlxMouseButton::getByID(-2), mouse()._middleButton.get());
  EXPECT_FALSE(FlxMouseButton::getByID(0));
  EXPECT_FALSE(FlxMouseButton::getByID(1));
}

TEST(FlxSwipeTest, DistanceAngleAndDuration) {
  testing_input::InputTestGame game;
  struct Case {
    double x0, y0, x1, y1, distance, angle;
  };
  // Swipe angles start at 0 for up and grow clockwise: y falling from 100 to 40 gives 0, and x
  // growing from 100 to 160 gives 90. A swipe that ends where it began has distance 0 and angle 0.
  for (const Case& c : std::vector<Case>{{100, 100, 100, 40, 60, 0}, {100, 100, 160, 100, 60, 90}, {3, 3, 3, 3, 0, 0}}) {
    FlxSwipe s(1, FlxPoint::get(c.x0, c.y0), FlxPoint::get(c.x1, c.y1), 0);
    EXPECT_DOUBLE_EQ(s.get_distance(), c.distance);
    EXPECT_NEAR(s.get_angle(), c.angle, 1e-9);
  }
  FlxSwipe timed(1, FlxPoint::get(), FlxPoint::get(), 1000);
  // The end tick is set by hand so that the result does not depend on the clock: 1250 - 1000 = 250
  // ms, or 0.25 s.
  timed._endTimeInTicks = 1250;
  EXPECT_DOUBLE_EQ(timed.get_duration(), 0.25);
  // No recorded press: no time passed, rather than the whole run.
  FlxSwipe unpressed(1, FlxPoint::get(), FlxPoint::get(), -1);
  unpressed._endTimeInTicks = 5000;
  EXPECT_DOUBLE_EQ(unpressed.get_duration(), 0);
}

TEST_F(FlxMouseTest, CursorVisibilityAndFocus) {
  // The first state started: the default arrow is loaded and shown.
  ASSERT_TRUE(mouse()._cursor);
  EXPECT_TRUE(mouse().cursorContainer->contains(mouse()._cursor));
  EXPECT_TRUE(mouse().cursorContainer->get_visible());
  // The game's own cursor and the system cursor take turns: while the container is shown, the
  // system one is hidden.
  EXPECT_FALSE(platform::ui::Mouse::get_shown());
  auto arrow = mouse()._cursor->get_bitmapData();
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->get_width(), 24);
  EXPECT_EQ(arrow->get_height(), 32);
  EXPECT_EQ(arrow->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(arrow->getPixel32(3, 8), 0xFFFFFFFFu);
  // The top byte of a pixel is its alpha, so this corner is fully transparent.
  EXPECT_EQ(arrow->getPixel32(23, 0) >> 24, 0u);

  mouse().set_visible(false);
  EXPECT_FALSE(mouse().cursorContainer->get_visible());
  EXPECT_FALSE(platform::ui::Mouse::get_shown());

  mouse().unload();
  EXPECT_FALSE(mouse()._cursor);
  // With the system cursor chosen, making the mouse visible shows that cursor, keeps the container
  // hidden and loads no graphic.
  mouse().set_useSystemCursor(true);
  mouse().set_visible(true);
  EXPECT_TRUE(platform::ui::Mouse::get_shown());
  EXPECT_FALSE(mouse().cursorContainer->get_visible());
  EXPECT_FALSE(mouse()._cursor);  // never loaded
  mouse().set_useSystemCursor(false);
  EXPECT_TRUE(mouse().cursorContainer->get_visible());

  // Losing focus hands over to the system cursor and hides the mouse. The earlier visibility is
  // kept, and onFocus brings it back.
  mouse().onFocusLost();
  EXPECT_TRUE(platform::ui::Mouse::get_shown());
  EXPECT_FALSE(mouse().cursorContainer->get_visible());
  EXPECT_FALSE(mouse().get_visible());
  mouse().onFocus();
  EXPECT_TRUE(mouse().get_visible());
  EXPECT_TRUE(mouse().cursorContainer->get_visible());
  EXPECT_FALSE(platform::ui::Mouse::get_shown());

  // A mouse that was hidden before the focus loss has to stay hidden afterwards, so onFocus cannot
  // simply show it.
  mouse().set_visible(false);
  mouse().onFocusLost();
  mouse().onFocus();
  EXPECT_FALSE(mouse().get_visible());
}

TEST_F(FlxMouseTest, LoadPlacesScalesAndFallsBack) {
  mouse().load(nullptr, 2, -4, -4);
  EXPECT_DOUBLE_EQ(mouse()._cursor->get_scaleX(), 2);
  EXPECT_DOUBLE_EQ(mouse()._cursor->get_x(), -4);
  // A cursor was already loaded when the state started. One child means that the new one replaced
  // it and was not stacked on top.
  EXPECT_EQ(mouse().cursorContainer->get_numChildren(), 1);
  // A path that cannot be found still leaves a cursor object, but one without a bitmap, so code
  // that reads the bitmap has to allow for null.
  mouse().load(std::string("no/such/cursor.png"));
  EXPECT_FALSE(mouse()._cursor->get_bitmapData());
  // The built-in resource by its name, and its class by the graphic cache.
  using flixel::input::mouse::_FlxMouse::GraphicCursor;
  EXPECT_TRUE(platform::assets::EmbeddedResources::has(GraphicCursor::RESOURCE_NAME));
  auto graphic = flixel::graphics::FlxGraphic::fromClass(&GraphicCursor::static_class());
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->width, 24);
  mouse().load(flixel::system::FlxGraphicSource(&GraphicCursor::static_class()));
  EXPECT_EQ(mouse()._cursor->get_bitmapData()->get_height(), 32);
}

TEST_F(FlxMouseTest, DestroyRemovesItsListeners) {
  auto m = FlxG::mouse;
  // Checked first, so that the false answers below show a removal and not a listener that was
  // never added.
  EXPECT_TRUE(game.stage->hasEventListener("mouseWheel"));
  m->destroy();
  for (const char* type : {"mouseDown", "mouseUp", "middleMouseDown", "middleMouseUp", "rightMouseDown",
                           "rightMouseUp", "mouseLeave", "mouseWheel"})
    EXPECT_FALSE(game.stage->hasEventListener(type)) << type;
}

TEST_F(FlxMouseTest, PausingTheRecorderShowsTheSystemCursorOnce) {
  auto vcr = make<flixel::system::frontEnds::VCRFrontEnd>();
  vcr->resume();
  EXPECT_FALSE(platform::ui::Mouse::get_shown());
  vcr->pause();
  EXPECT_TRUE(platform::ui::Mouse::get_shown());
  // Hidden by hand so that a second pause would give itself away by showing the cursor again.
  platform::ui::Mouse::hide();
  vcr->pause();  // already paused: no change
  EXPECT_FALSE(platform::ui::Mouse::get_shown());
  vcr->resume();
  EXPECT_FALSE(platform::ui::Mouse::get_shown());
  // The field is set directly, so this line does not itself show the system cursor. With the flag
  // on, pausing leaves the cursor as it is.
  mouse().useSystemCursor = true;
  vcr->pause();
  EXPECT_FALSE(platform::ui::Mouse::get_shown());
}

TEST_F(FlxMouseTest, MathHelpersReadTheMouse) {
  move(200, 100);
  game.frame();
  using flixel::math::FlxAngle;
  using flixel::math::FlxMath;
  // Without an object the angle is 0, and without a rectangle the mouse counts as inside.
  EXPECT_EQ(FlxAngle::angleBetweenMouse(Ref<flixel::FlxObject>()), 0);
  EXPECT_TRUE(FlxMath::mouseInFlxRect(false, nullptr));
  auto rect = flixel::math::FlxRect::get(150, 50, 100, 100);
  EXPECT_TRUE(FlxMath::mouseInFlxRect(true, rect));
  // The mouse is now at world x 200 + 500 = 700, outside the rectangle's 150 to 250, while its
  // screen x is still 200. The first argument chooses world or screen coordinates.
  FlxG::camera->scroll->set(500, 0);
  game.frame();
  EXPECT_FALSE(FlxMath::mouseInFlxRect(true, rect));
  EXPECT_TRUE(FlxMath::mouseInFlxRect(false, rect));
  FlxG::camera->scroll->set(0, 0);
  game.frame();

  auto sprite = make<flixel::FlxSprite>(200, 0);
  // With the origin at (0, 0), distances are measured from the sprite's own position: (200, 0) to
  // (200, 100) is 100.
  sprite->origin->set(0, 0);
  EXPECT_EQ(FlxMath::distanceToMouse(sprite), 100);
  // The distance is exactly the limit, so the last argument decides: true counts an equal distance
  // as within, and the default does not.
  EXPECT_TRUE(FlxMath::isDistanceToMouseWithin(sprite, 100, true));
  EXPECT_FALSE(FlxMath::isDistanceToMouseWithin(sprite, 100));
  // Straight down is 90 degrees here but 180 for a swipe, so the two kinds of angle cannot be
  // mixed without converting.
  EXPECT_NEAR(FlxAngle::angleBetweenMouse(sprite, true), 90, 1e-9);
  // No speed is given, and the default of 60 all goes into y because the mouse is directly below.
  flixel::math::FlxVelocity::moveTowardsMouse(sprite);
  EXPECT_NEAR(sprite->velocity->x, 0, 1e-9);
  EXPECT_NEAR(sprite->velocity->y, 60, 1e-9);
  flixel::math::FlxVelocity::accelerateTowardsMouse(sprite, 10, 30);
  EXPECT_NEAR(sprite->acceleration->y, 10, 1e-9);
  EXPECT_NEAR(sprite->maxVelocity->y, 30, 1e-9);
}

}  // namespace
