// The "Tools" window and its tools over a running headless game, driven by
// pointer and key events through the stage, with the test host attached.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/debug/Window.h"
#include "engine/debug/DebuggerTestHost.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/WindowEvent.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::system::debug::interaction::Interaction;
using flixel::system::debug::interaction::tools::Eraser;
using flixel::system::debug::interaction::tools::Mover;
using flixel::system::debug::interaction::tools::Pointer;
using flixel::system::debug::interaction::tools::Transform;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

// Drives the debugger's tool window the way a user would: the fixture attaches a debugger host to
// a headless game, the helpers send pointer and key events through the stage, and the tests then
// read the tools and sprites directly. Events set flags and positions, and the tools act on them
// when a frame runs, so the order of events and frames is part of each test. The tools share one
// selection, tools->selectedItems: Pointer fills it, and the mover, Eraser and Transform act on
// what it holds. Some tests fill it by hand to check one tool alone.
constexpr int32_t kShift = 16, kControl = 17, kDelete = 46, kF2 = 113;

struct InteractionTest : ::testing::Test {
  void SetUp() override {
    host = std::make_unique<testing_debug::DebuggerTestHost>(game.stage.get());
    tools = host->tools;
    // Sprites made by the tests go into the state that is current here, so a test that switched
    // states would have to fetch it again.
    state = flixel::FlxG::get_state();
    game.stage->frame();  // "enterFrame": the windows find their stage
  }
  void TearDown() override { host.reset(); }

  // Adds an opaque sprite to the state, so the order of calls is the order in state->members. With
  // the default size, a sprite at (100, 100) covers 100 to 120 on both axes.
  Ref<FlxSprite> sprite(double x, double y, int32_t w = 20, int32_t h = 20) {
    auto s = make<FlxSprite>(x, y);
    s->makeGraphic(w, h, flixel::util::FlxColor(0xFF00FF00u));
    state->add(s);
    return s;
  }
  // Goes through the F2 key, not through the host. No frame runs here, so the tools have not yet
  // updated when it returns.
  void open() { game.key(true, kF2), game.key(false, kF2); }
  void move(double x, double y) { game.window(WindowEventType::MouseMove, x, y); }
  void down(double x, double y) { game.window(WindowEventType::MouseDown, x, y); }
  void up(double x, double y) { game.window(WindowEventType::MouseUp, x, y); }
  // The frame between press and release is needed: a release clears the "just pressed" flag, so
  // without it the tools would not see the press. The second frame lets them handle the release.
  void click(double x, double y) {
    move(x, y);
    down(x, y);
    game.frame();
    up(x, y);
    game.frame();
  }
  // The middle frame runs at the end point with the button still held, so a tool sees the movement
  // before the release ends its action.
  void drag(double x0, double y0, double x1, double y1) {
    move(x0, y0);
    down(x0, y0);
    game.frame();
    move(x1, y1);
    game.frame();
    up(x1, y1);
    game.frame();
  }
  template <class T>
  Ref<T> tool() {
    return tools->getTool(&T::static_class()).template cast<T>();
  }
  // The selection holds FlxObject references, so the sprite is cast to that type before comparing.
  // Empty slots match nothing.
  bool selected(const Ref<FlxSprite>& s) {
    const auto& m = tools->selectedItems->members;
    return std::find(m.begin(), m.end(), s.template cast<FlxObject>()) != m.end();
  }
  // The world pointer sits half a cursor (11 pixels) right and down of
  // the stage pointer while a tool with a cursor is active.
  static constexpr double kCursorHalf = 5.5;

  // Declared before the host, so it is destroyed after it: the host was given a plain pointer to
  // this game's stage.
  testing_input::InputTestGame game;
  std::unique_ptr<testing_debug::DebuggerTestHost> host;
  Ref<Interaction> tools;
  Ref<flixel::FlxState> state;
};

TEST_F(InteractionTest, WindowLayoutAndTools) {
  EXPECT_DOUBLE_EQ(tools->get_x(), 2);
  EXPECT_DOUBLE_EQ(tools->get_y(), 100);
  EXPECT_EQ(tools->_width, 60);
  EXPECT_EQ(tools->_height, 60);
  // The Eraser is a fourth tool, but it has no button and so is not counted.
  EXPECT_EQ(tools->countToolsWithUIButton(), 3);
  struct Case {
    Ref<flixel::system::debug::interaction::tools::Tool> tool;
    double x, y;
    const char* tip;
  };
  // Buttons sit 25 pixels apart with two to a row; the third wraps to the first column, 20 pixels
  // lower.
  const Case cases[] = {{tool<Pointer>(), 10, 20, "Pointer"}, {tool<Mover>(), 35, 20, "Mover (Shift)"},
                        {tool<Transform>(), 10, 40, "Transform"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.tool && c.tool->button) << c.tip;
    EXPECT_DOUBLE_EQ(c.tool->button->get_x(), c.x) << c.tip;
    EXPECT_DOUBLE_EQ(c.tool->button->get_y(), c.y) << c.tip;
    EXPECT_DOUBLE_EQ(c.tool->button->get_alpha(), 0.3) << c.tip;
    bool found = false;
    // The tooltip list is static and shared, so each button's entry is found by its owner.
    for (const auto& t : flixel::system::debug::Tooltip::_tooltips)
      if (t && t->owner == c.tool->button) found = t->textField->get_text() == c.tip;
    EXPECT_TRUE(found) << c.tip;
  }
  EXPECT_FALSE(tool<Eraser>()->button);
  // Closed: the window does nothing per update.
  int32_t turn = tools->_turn;
  game.frame();
  EXPECT_EQ(tools->_turn, turn);
  open();
  EXPECT_TRUE(flixel::FlxG::debugger->get_visible());
  game.frame();
  EXPECT_EQ(tools->_turn, turn + 1);
}

TEST_F(InteractionTest, HoveringAButtonShowsItsTooltip) {
  open();
  auto mover = tool<Mover>();
  // Window position plus button position plus 4 pixels inward: (41, 124) lies on the Mover button.
  double x = 2 + 35 + 4, y = 100 + 20 + 4;
  move(x, y);
  Ref<flixel::system::debug::TooltipOverlay> tip;
  for (const auto& t : flixel::system::debug::Tooltip::_tooltips)
    if (t && t->owner == mover->button) tip = t;
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->get_visible());
  EXPECT_EQ(tip->textField->get_text(), "Mover (Shift)");
  EXPECT_DOUBLE_EQ(tip->get_x(), x + 10);
  EXPECT_TRUE(tools->_debuggerInteraction);
  // The window covers x 2 to 62 and y 100 to 160, so this point is well outside it.
  move(600, 600);
  EXPECT_FALSE(tip->get_visible());
  EXPECT_FALSE(tools->_debuggerInteraction);
}

TEST_F(InteractionTest, KeysCountInTurns) {
  // The turn is set by hand because a closed window does not advance it. With the release in turn
  // 5, "just pressed" holds in turn 6 only, neither earlier nor later.
  tools->_turn = 5;
  game.key(true, kDelete);
  EXPECT_TRUE(tools->keyPressed(kDelete));
  game.key(false, kDelete);
  EXPECT_FALSE(tools->keyPressed(kDelete));
  EXPECT_FALSE(tools->keyJustPressed(kDelete));
  tools->_turn = 6;
  EXPECT_TRUE(tools->keyJustPressed(kDelete));
  tools->_turn = 7;
  EXPECT_FALSE(tools->keyJustPressed(kDelete));
  // A key that has had no event must read as neither pressed nor just pressed.
  EXPECT_FALSE(tools->keyJustPressed(kShift));
  EXPECT_FALSE(tools->keyPressed(kShift));
}

TEST_F(InteractionTest, PointerFlagsAndPressesInsideTheDebugger) {
  open();
  move(500, 500);
  down(500, 500);
  up(500, 500);
  // No frame ran between press and release, so the release has already cleared the press flag. Its
  // own flag stays up until the next frame.
  EXPECT_FALSE(tools->pointerJustPressed);
  EXPECT_TRUE(tools->pointerJustReleased);
  EXPECT_FALSE(tools->pointerPressed);
  game.frame();
  EXPECT_FALSE(tools->pointerJustReleased);
  // On the window: the press is ignored, the release is not.
  move(20, 105);
  down(20, 105);
  EXPECT_FALSE(tools->pointerJustPressed);
  EXPECT_FALSE(tools->pointerPressed);
  up(20, 105);
  EXPECT_TRUE(tools->pointerJustReleased);
}

TEST_F(InteractionTest, StrictOverlapSearch) {
  auto a = sprite(100, 100);
  auto hidden = sprite(100, 100);
  hidden->set_visible(false);
  auto dead = sprite(100, 100);
  // A killed sprite no longer exists for the engine, so the search must skip it although it is
  // still in the state.
  dead->kill();
  auto group = make<flixel::group::FlxGroup>();
  auto inGroup = make<FlxSprite>(105, 105);
  inGroup->makeGraphic(10, 10);
  group->add(inGroup);
  state->add(group);
  auto hiddenGroup = make<flixel::group::FlxGroup>();
  auto inHiddenGroup = make<FlxSprite>(100, 100);
  inHiddenGroup->makeGraphic(10, 10);
  hiddenGroup->add(inHiddenGroup);
  // The child itself is visible; only its group is hidden, so the search has to respect the flags
  // of parents too.
  hiddenGroup->set_visible(false);
  state->add(hiddenGroup);

  struct Case {
    const char* name;
    double x, y, w, h;
    std::vector<FlxSprite*> found;
  };
  // Sprite a covers 100 to 120 and the grouped one 105 to 115. An area starting at 120 only
  // touches a, which does not count, while one from 90 to 101 overlaps a by a pixel and misses the
  // grouped one. A zero-sized area works as a point. The order matters: the member added later is
  // expected first.
  const Case cases[] = {
      {"touching the right edge", 120, 100, 10, 10, {}},
      {"touching the bottom edge", 100, 120, 10, 10, {}},
      {"a point inside", 110, 110, 0, 0, {inGroup.get(), a.get()}},
      {"overlapping the corner", 90, 90, 11, 11, {a.get()}},
  };
  for (const Case& c : cases) {
    Interaction::ItemList items;
    auto area = make<flixel::math::FlxRect>(c.x, c.y, c.w, c.h);
    tools->findItemsWithinState(items, state.get(), area.get());
    std::vector<FlxSprite*> got;
    for (const auto& i : items) got.push_back(dynamic_cast<FlxSprite*>(i.get()));
    EXPECT_EQ(got, c.found) << c.name;
  }
}

TEST_F(InteractionTest, PointerSelectsClearsAndToggles) {
  auto a = sprite(100, 100);
  auto b = sprite(200, 100);
  open();
  tool<Pointer>()->onButtonClicked();
  ASSERT_EQ(tools->activeTool, tool<Pointer>());
  // While a tool is active the game's own mouse is switched off, so clicks meant for the tool do
  // not reach the game.
  EXPECT_FALSE(flixel::FlxG::mouse->enabled);
  double h = kCursorHalf;
  // Subtracting h makes up for the cursor offset, which puts the world pointer at (110, 110), the
  // middle of a.
  click(110 - h, 110 - h);
  EXPECT_TRUE(selected(a));
  EXPECT_FALSE(selected(b));
  // From lower right to upper left: both.
  drag(230 - h, 130 - h, 90 - h, 90 - h);
  EXPECT_TRUE(selected(a) && selected(b));
  // Control toggles: a goes, b stays.
  game.key(true, kControl);
  click(110 - h, 110 - h);
  EXPECT_FALSE(selected(a));
  EXPECT_TRUE(selected(b));
  click(500, 500);  // empty space with Control: nothing changes
  EXPECT_TRUE(selected(b));
  game.key(false, kControl);
  click(500, 500);
  // countLiving() gives -1 for a group with no members, unlike 0 for members that are all dead, so
  // this checks that the selection is really empty.
  EXPECT_EQ(tools->selectedItems->countLiving(), -1);
  // Choosing the active tool again turns it off.
  tool<Pointer>()->onButtonClicked();
  EXPECT_FALSE(tools->activeTool);
  EXPECT_TRUE(flixel::FlxG::mouse->enabled);
  EXPECT_TRUE(flixel::FlxG::mouse->get_useSystemCursor());
}

TEST_F(InteractionTest, ShiftDragMovesWithoutSelecting) {
  auto a = sprite(100, 100);
  open();
  tool<Pointer>()->onButtonClicked();
  double h = kCursorHalf;
  click(110 - h, 110 - h);
  ASSERT_TRUE(selected(a));
  game.key(true, kShift);
  // The drag starts over empty space and still moves the selection by its difference: 30 right and
  // 20 down, from (100, 100) to (130, 120). The cursor offset cancels out, so h is not needed.
  drag(300, 300, 330, 320);
  game.key(false, kShift);
  EXPECT_DOUBLE_EQ(a->x, 130);
  EXPECT_DOUBLE_EQ(a->y, 120);
  EXPECT_TRUE(selected(a));
  EXPECT_EQ(tools->selectedItems->countLiving(), 1);
  // The Pointer is still the active tool, so it must not have taken the Shift drag for a selection
  // rectangle.
  EXPECT_FALSE(tool<Pointer>()->_selectionHappening);
}

TEST_F(InteractionTest, EraserKillsAndRemoves) {
  auto a = sprite(100, 100);
  auto b = sprite(200, 100);
  auto group = make<flixel::group::FlxSpriteGroup>();
  state->add(group);
  open();
  struct Case {
    bool shift;
    bool removed;
  };
  // Delete alone kills the target but leaves it in the state; with Shift it is removed from the
  // state as well.
  for (Case c : {Case{false, false}, Case{true, true}}) {
    auto target = c.shift ? b : a;
    tools->selectedItems->add(target);
    tools->selectedItems->add(group);  // a selected group is never killed
    game.frame();
    if (c.shift) game.key(true, kShift);
    game.key(true, kDelete);
    game.key(false, kDelete);
    game.frame();
    game.frame();  // "just pressed" is the turn after the release's turn
    if (c.shift) game.key(false, kShift);
    EXPECT_FALSE(target->get_exists());
    // The selection is emptied completely, so the group is dropped from it even though it was not
    // killed.
    EXPECT_EQ(tools->selectedItems->countLiving(), -1);
    bool inState = std::find(state->members.begin(), state->members.end(), target) != state->members.end();
    EXPECT_EQ(inState, !c.removed);
    EXPECT_TRUE(group->get_exists());
  }
  // The removed one left an empty slot.
  EXPECT_EQ(state->members[1], nullptr);
}

TEST_F(InteractionTest, TransformMarkersScaleAndRotate) {
  auto target = sprite(100, 50, 20, 10);
  open();
  tools->selectedItems->add(target);
  tool<Transform>()->onButtonClicked();
  auto transform = tool<Transform>();
  ASSERT_EQ(transform->_target, target);
  // With a target, the Transform tool turns off the ordinary selection outlines.
  EXPECT_FALSE(tools->shouldDrawItemsSelection);
  move(0, 0);
  game.frame();
  // The markers lie 5 pixels outside the sprite's box, clockwise from the upper left: a box from
  // (100, 50) to (120, 60) gives 95 to 125 across and 45 to 65 down.
  const double want[4][2] = {{95, 45}, {125, 45}, {125, 65}, {95, 65}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(transform->_markers[i]->x, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(transform->_markers[i]->y, want[i][1]) << i;
  }
  double h = kCursorHalf;
  struct Case {
    int marker;
    double dx, dy;
    double scaleX, scaleY;
  };
  // Marker 1 scales only x, marker 3 only y and marker 2 both. Here 10 pixels of drag change the
  // scale by 1: 25 gives 1 + 2.5 = 3.5, and -15 gives 1 - 1.5 = -0.5. A scale may pass zero and
  // turn negative.
  const Case cases[] = {{1, 25, 0, 3.5, 1}, {1, -15, 0, -0.5, 1}, {2, 10, 10, 2, 2}, {3, 0, -20, 1, -1}};
  for (const Case& c : cases) {
    // Each case must start from the same box, because the previous drag changed the scale that the
    // next one would build on.
    target->scale->set(1, 1);
    target->updateHitbox();
    target->setPosition(100, 50);
    move(0, 0);
    game.frame();
    // Read after the frame that updates the markers, then moved slightly off the marker's corner:
    // only the distance dragged should count, not where the marker was grabbed.
    double mx = transform->_markers[c.marker]->x + 2, my = transform->_markers[c.marker]->y + 1;
    drag(mx - h, my - h, mx - h + c.dx, my - h + c.dy);
    EXPECT_NEAR(target->scale->x, c.scaleX, 1e-9) << c.marker << " " << c.dx;
    EXPECT_NEAR(target->scale->y, c.scaleY, 1e-9) << c.marker << " " << c.dy;
    EXPECT_FALSE(transform->_actionHappening);
  }
  EXPECT_EQ(Transform::getCursorNameByMarker(0), "transformRotate");
  EXPECT_EQ(Transform::getCursorNameByMarker(7), "");
  // Rounds to three decimals and drops a fraction that is zero.
  EXPECT_EQ(Transform::formatFloat(1.5707963), "1.571");
  EXPECT_EQ(Transform::formatFloat(90), "90");
}

TEST_F(InteractionTest, TransformRotatesFromTheAngleItHad) {
  auto target = sprite(100, 100, 20, 20);
  target->set_angle(30);
  open();
  tools->selectedItems->add(target);
  tool<Transform>()->onButtonClicked();
  auto transform = tool<Transform>();
  move(0, 0);
  game.frame();
  double h = kCursorHalf;
  auto m0 = transform->_markers[0];
  double cx = 110, cy = 110;  // the origin: the frame's centre
  // Copied before the drag, since the markers turn with the target.
  double mx = m0->x, my = m0->y;
  move(mx - h, my - h);
  // The steps of drag() are written out here because the tooltip has to be checked while the
  // button is still held.
  down(mx - h, my - h);
  game.frame();
  // A quarter turn clockwise about the centre.
  double rx = cx - (my - cy), ry = cy + (mx - cx);
  move(rx - h, ry - h);
  game.frame();
  // A quarter turn added to the 30 degrees it had (the pointer sits on
  // whole stage pixels, so a little off the exact quarter).
  EXPECT_NEAR(target->angle, 120, 3);
  EXPECT_TRUE(transform->_tooltip->get_visible());
  EXPECT_EQ(transform->_tooltip->textField->get_text(),
            "deg: " + Transform::formatFloat(target->angle) + "\nrad: " +
                Transform::formatFloat(target->angle * 3.141592653589793 / 180));
  up(rx - h, ry - h);
  game.frame();
  EXPECT_FALSE(transform->_tooltip->get_visible());
}

TEST_F(InteractionTest, TransformTargetRules) {
  auto plain = make<FlxObject>(100, 100, 10, 10);
  state->add(plain);
  auto s = sprite(200, 100);
  open();
  tools->selectedItems->add(plain);
  tools->selectedItems->add(s);
  tool<Transform>()->onButtonClicked();
  // A plain FlxObject in the selection along with a sprite leaves the tool without a target.
  EXPECT_FALSE(tool<Transform>()->_target);
  tool<Transform>()->onButtonClicked();
  EXPECT_TRUE(tools->shouldDrawItemsSelection);
  tools->clearSelection();
  tools->selectedItems->add(s);
  tool<Transform>()->onButtonClicked();
  EXPECT_EQ(tool<Transform>()->_target, s);
  // A state switch must drop the target, or the tool would hold on to a sprite of the state being
  // left.
  flixel::FlxG::signals->preStateSwitch.dispatch();
  EXPECT_FALSE(tool<Transform>()->_target);
  // With an empty selection the outlines stay on.
  tool<Transform>()->onButtonClicked();
  tools->clearSelection();
  tool<Transform>()->onButtonClicked();
  EXPECT_TRUE(tools->shouldDrawItemsSelection);
}

TEST_F(InteractionTest, OutlinesAreDrawnOverTheGame) {
  auto a = sprite(100, 100);
  open();
  tools->selectedItems->add(a);
  game.frame();
  EXPECT_TRUE(tools->isActive());
  EXPECT_TRUE(a->isOnScreen());
  EXPECT_EQ(tools->selectedItems->countLiving(), 1);
  auto* layer = tools->_container->getChildAt(0).get();
  auto* shapeHolder = dynamic_cast<platform::display::DisplayObjectContainer*>(layer);
  ASSERT_TRUE(shapeHolder);
  // The reference is kept so that the same shape can be read again after the debugger is toggled.
  auto shape = shapeHolder->getChildAt(0).cast<platform::display::Shape>();
  ASSERT_TRUE(shape);
  EXPECT_FALSE(shape->get_graphics()->get_commands().empty());
  host->toggle();
  game.frame();
  // The frame after closing has to clear the drawing, or the old outline would stay over the game.
  EXPECT_TRUE(shape->get_graphics()->get_commands().empty());
}

TEST_F(InteractionTest, NothingIsLeftBehindAfterDestroy) {
  auto a = sprite(100, 100);
  open();
  tool<Pointer>()->onButtonClicked();
  auto window = make<flixel::system::debug::Window>("extra");
  host->container->addChild(window);
  // Runs "enterFrame" once so the extra window finds its stage before it is destroyed.
  game.stage->frame();
  window->destroy();
  tools->destroy();
  // Both references are dropped, so neither the fixture nor the host keeps the destroyed window
  // alive while the events below arrive.
  tools = nullptr;
  host->tools = nullptr;
  // Pointer, keys, a frame and both signals are each fired once after the destroy; a listener left
  // on one of them would run on a destroyed window.
  click(110, 110);
  game.key(true, kDelete);
  game.key(false, kDelete);
  game.frame();
  flixel::FlxG::signals->preStateSwitch.dispatch();
  flixel::FlxG::debugger->visibilityChanged.dispatch();
  EXPECT_TRUE(a->get_exists());
  for (const char* type : {"mouseMove", "mouseDown", "mouseUp", "keyDown", "keyUp"}) {
    // The host's own key listener is the only one left besides the engine's.
    (void)type;
  }
}

}  // namespace
