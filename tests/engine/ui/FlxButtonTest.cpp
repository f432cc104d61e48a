// The buttons driven by stage events as the platform delivers them: hover,
// press, click, drag-off and swipe sequences with their events, the label's
// place and alpha by status, mouse-button lists, touches, several cameras,
// buttons destroyed from their own callbacks, and the text and sprite forms.
#include "engine/ui/FlxButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/ui/FlxSpriteButton.h"
#include "platform/runtime/Callable.h"

namespace {

using flixel::FlxG;
using flixel::ui::FlxButton;
using flixel::ui::FlxSpriteButton;
using platform::app::MouseButton;
using platform::app::WindowEventType;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

// Counts of the four events of one button.
struct Events {
  int up = 0, down = 0, over = 0, out = 0;
};

class FlxButtonTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
  // Buttons made by button() in one test all count here, so with several of them the numbers are
  // sums.
  Events events;

  // A button at (100, 100), 80 x 20, in the running state, counting into `events`.
  Ref<FlxButton> button(const char* text = nullptr) {
    auto b = text ? make<FlxButton>(100, 100, std::string(text)) : make<FlxButton>(100, 100);
    b->onUp->callback = Callable::from([this] { ++events.up; });
    b->onDown->callback = Callable::from([this] { ++events.down; });
    b->onOver->callback = Callable::from([this] { ++events.over; });
    b->onOut->callback = Callable::from([this] { ++events.out; });
    // The button must be in the state for game.frame() to update it; status and animation change
    // there, apart from a click that the release event reports directly.
    FlxG::get_state()->add(b);
    return b;
  }
  void move(double x, double y) { game.window(WindowEventType::MouseMove, x, y); }
  void press(double x, double y, MouseButton which = MouseButton::Left) {
    game.window(WindowEventType::MouseDown, x, y, which);
  }
  void release(double x, double y, MouseButton which = MouseButton::Left) {
    game.window(WindowEventType::MouseUp, x, y, which);
  }
  // Begin and end go out with the same default id, 5, which ties them together as one touch.
  void touch(WindowEventType type, double x, double y, int id = 5) {
    game.window(type, x, y, MouseButton::Left, 0, id);
  }
};

TEST_F(FlxButtonTest, ANewButton) {
  auto b = button();
  EXPECT_EQ(b->get_width(), 80);
  EXPECT_EQ(b->get_height(), 20);
  EXPECT_EQ(b->scrollFactor->x, 0);
  EXPECT_EQ(b->scrollFactor->y, 0);
  // The animation name is read only after a frame has run.
  game.frame();
  EXPECT_EQ(b->animation->get_name().value_or(""), "normal");
  EXPECT_EQ(b->status, FlxButton::NORMAL);
  EXPECT_FALSE(b->get_text());
}

TEST_F(FlxButtonTest, HoverHighlightsAndLeavingReturnsToNormal) {
  auto b = button();
  move(120, 110);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::HIGHLIGHT);
  // A second frame with the pointer unmoved shows that the event belongs to the change of status,
  // not to the time spent hovering.
  game.frame();
  EXPECT_EQ(events.over, 1) << "once";
  move(500, 500);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::NORMAL);
  game.frame();
  EXPECT_EQ(events.out, 1);
  EXPECT_EQ(b->animation->get_name().value_or(""), "normal");
}

TEST_F(FlxButtonTest, PressThenReleaseOverTheButtonClicksAtOnce) {
  auto b = button();
  move(120, 110);
  game.frame();
  press(120, 110);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::PRESSED);
  EXPECT_EQ(events.down, 1);
  EXPECT_EQ(b->get_currentInput().get(),
            flixel::input::mouse::FlxMouseButton::getByID(flixel::input::mouse::FlxMouseButtonID::LEFT));
  EXPECT_TRUE(b->get_justPressed()) << "until the next update";
  EXPECT_EQ(b->animation->get_name().value_or(""), "pressed");
  // No frame runs between the release and the checks below, so the click must come from the event
  // itself. It also resets the status to NORMAL, and the next update finds the pointer still
  // inside and highlights again, which is why over reaches 2 while out stays 0.
  release(120, 110);
  EXPECT_EQ(events.up, 1) << "from the stage listener, before any update";
  EXPECT_EQ(b->status, FlxButton::NORMAL);
  game.frame();
  EXPECT_EQ(events.out, 0);
  EXPECT_EQ(events.up, 1);
  EXPECT_EQ(b->status, FlxButton::HIGHLIGHT) << "still over it";
  EXPECT_EQ(events.over, 2);
}

TEST_F(FlxButtonTest, PressDraggedOffAndReleasedIsNoClick) {
  auto b = button();
  move(120, 110);
  game.frame();
  press(120, 110);
  game.frame();
  // Off and released before the next update: the release happens off the button.
  move(500, 500);
  // The last update saw the pointer inside, so the status is still PRESSED when the release
  // arrives. That status alone is not enough for a click; up has to stay 0.
  release(500, 500);
  EXPECT_EQ(events.up, 0);
  game.frame();
  EXPECT_EQ(events.up, 0);
  EXPECT_EQ(events.out, 1);
  EXPECT_EQ(b->status, FlxButton::NORMAL);

  // Off for an update first, then released.
  move(120, 110);
  game.frame();
  press(120, 110);
  game.frame();
  move(500, 500);
  game.frame();
  // The out event comes with the update that sees the pointer gone, while the mouse button is
  // still held. The later release then finds nothing to click.
  EXPECT_EQ(events.out, 2);
  release(500, 500);
  game.frame();
  EXPECT_EQ(events.up, 0);
}

TEST_F(FlxButtonTest, SwipingOntoTheButtonPressesIt) {
  auto b = button();
  move(500, 500);
  // The press starts away from the button and is held while the pointer moves on, so the button is
  // pressed without an input of its own: currentInput stays null. The release still clicks at
  // once.
  press(500, 500);
  game.frame();
  move(120, 110);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::PRESSED);
  EXPECT_EQ(events.down, 1);
  EXPECT_FALSE(b->get_currentInput());
  release(120, 110);
  EXPECT_EQ(events.up, 1);

  auto still = button();
  still->set_x(300);
  // With swiping off, a pointer that arrives already held only highlights. The button stands at x
  // 300, so (320, 110) hits it and misses the first one at 100..180.
  still->allowSwiping = false;
  move(500, 500);
  press(500, 500);
  game.frame();
  move(320, 110);
  game.frame();
  EXPECT_EQ(still->status, FlxButton::HIGHLIGHT);
}

TEST_F(FlxButtonTest, TextLabelPlaceAndAlphaFollowTheStatus) {
  auto b = make<FlxButton>(10, 20, std::string("OK"));
  FlxG::get_state()->add(b);
  auto& label = *b->label;
  // The label sits at (-1, 3) from the button: 10 - 1 = 9 and 20 + 3 = 23.
  EXPECT_EQ(label.x, 9);
  EXPECT_EQ(label.y, 23);
  EXPECT_EQ(label.get_fieldWidth(), 80);
  EXPECT_EQ(label.get_size(), 8);
  // The mask drops the alpha byte, leaving only the RGB part to compare.
  EXPECT_EQ(label.get_color().bits() & 0xFFFFFFu, 0x333333u);
  EXPECT_DOUBLE_EQ(label.get_alpha(), 0.8);
  EXPECT_EQ(b->get_text().value_or(""), "OK");
  EXPECT_EQ(label.scrollFactor, b->scrollFactor) << "shared";

  move(20, 25);
  game.frame();
  // The label's alpha is the factor for the status times the button's own alpha, recomputed as
  // soon as either changes. The factors seen in this test are 0.8 normal, 1.0 highlighted and 0.5
  // pressed.
  b->set_alpha(0.5);
  EXPECT_DOUBLE_EQ(label.get_alpha(), 0.5) << "highlighted: 1.0 x 0.5";
  press(20, 25);
  game.frame();
  EXPECT_DOUBLE_EQ(label.get_alpha(), 0.25) << "pressed: 0.5 x 0.5";
  b->set_alpha(1);
  EXPECT_DOUBLE_EQ(label.get_alpha(), 0.5);
  // Alpha follows the press in the same frame, but the label's place takes another one: 20 + 3 + 1
  // for the pressed offset gives 24.
  game.frame();
  EXPECT_EQ(label.y, 24) << "the pressed offset at the next position update";
}

TEST_F(FlxButtonTest, DisabledMouseOnlyKeepsTheButtonNormal) {
  auto b = button();
  FlxG::mouse->enabled = false;
  move(120, 110);
  game.frame();
  game.frame();
  EXPECT_EQ(b->status, FlxButton::NORMAL);
  EXPECT_EQ(events.over, 0);
  // The mouse is shared through FlxG, so the test switches it back on.
  FlxG::mouse->enabled = true;
}

TEST_F(FlxButtonTest, OnlyTheListedMouseButtonsPressAndClick) {
  auto b = button();
  // -3 stands for the right mouse button here. Its click waits for an update, while a left release
  // is reported straight from the event.
  b->mouseButtons = {-1, -3};
  move(120, 110);
  game.frame();
  press(120, 110, MouseButton::Right);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::PRESSED);
  release(120, 110, MouseButton::Right);
  game.frame();
  EXPECT_EQ(events.up, 1) << "the right button clicks at the update that sees it released";

  auto right = button();
  right->set_x(300);
  right->mouseButtons = {-3};
  move(320, 110);
  game.frame();
  press(320, 110, MouseButton::Right);
  game.frame();
  ASSERT_EQ(right->status, FlxButton::PRESSED);
  // A full left click while the right button is still held. No frame runs in between, so this
  // exercises the direct release path, which must ignore a mouse button missing from the list.
  press(320, 110);
  release(320, 110);
  EXPECT_EQ(events.up, 1) << "a left release is not this button's click";
  EXPECT_EQ(right->status, FlxButton::PRESSED);

  auto none = button();
  none->set_y(300);
  // 0 matches no mouse button, so the pointer has no effect at all: not even hovering highlights
  // this one.
  none->mouseButtons = {0};
  move(120, 310);
  press(120, 310);
  game.frame();
  EXPECT_EQ(none->status, FlxButton::NORMAL) << "no such mouse button";
}

TEST_F(FlxButtonTest, ATouchClicksLikeTheMouse) {
  auto b = button();
  touch(WindowEventType::TouchBegin, 120, 110);
  game.frame();
  EXPECT_EQ(b->status, FlxButton::PRESSED);
  EXPECT_EQ(events.down, 1);
  touch(WindowEventType::TouchEnd, 120, 110);
  // The touch click is checked after an update, so this test does not promise the immediate report
  // that the left mouse button gives.
  game.frame();
  EXPECT_EQ(events.up, 1);
}

TEST_F(FlxButtonTest, TwoCamerasHandleEachInputOnce) {
  auto b = button();
  auto second = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  // The second camera also covers the button's place. Handling the pointer once per camera without
  // remembering it would make both counts 2.
  FlxG::cameras->add(second, true);
  move(120, 110);
  game.frame();
  press(120, 110);
  game.frame();
  EXPECT_EQ(events.down, 1);
  EXPECT_EQ(events.over, 1);
}

TEST_F(FlxButtonTest, DestroyedFromItsOwnCallbacks) {
  auto clicked = button();
  // The lambda captures the local by reference, so it works on whatever the variable holds when
  // the callback runs.
  clicked->onUp->callback = Callable::from([&clicked] { clicked->destroy(); });
  auto pressed = button();
  pressed->set_y(300);
  pressed->onDown->callback = Callable::from([&pressed] {
    pressed->destroy();
    // After this the running callback has neither a live button nor a local reference to lean on.
    // The code that called it must not touch freed memory when control returns.
    pressed = nullptr;  // the last holder outside the state
  });
  move(120, 110);
  game.frame();
  press(120, 110);
  game.frame();
  release(120, 110);
  EXPECT_FALSE(clicked->input);
  move(120, 310);
  press(120, 310);
  game.frame();
  // One more frame takes the state through an update after both buttons have been destroyed.
  game.frame();
  EXPECT_FALSE(pressed);
}

TEST_F(FlxButtonTest, TextComesAndGoesWithTheLabel) {
  auto b = make<FlxButton>(0, 0);
  EXPECT_FALSE(b->get_text());
  b->set_text(std::string("Go"));
  ASSERT_TRUE(b->label);
  EXPECT_EQ(b->label->x, -1);
  EXPECT_EQ(b->label->y, 3);
  // Changing the text reuses the label, so references to it, and settings made on it, survive.
  auto first = b->label;
  b->set_text(std::string("Stop"));
  EXPECT_EQ(b->label, first);
  EXPECT_EQ(b->get_text().value_or(""), "Stop");

  auto wide = make<platform::display::BitmapData>(150, 120, true, 0xFF808080u);
  // The 120-pixel sheet holds three frames of 40, one per status. The label's field width must
  // follow the new 150-pixel button width, both as a setting and in the rendered frame.
  b->loadGraphic(wide, true, 150, 40);
  EXPECT_EQ(b->label->get_fieldWidth(), 150);
  EXPECT_EQ(b->label->frameWidth, 150);
}

TEST_F(FlxButtonTest, SpriteButtonLabels) {
  auto sprite = make<flixel::FlxSprite>();
  sprite->makeGraphic(10, 10);
  auto b = make<FlxSpriteButton>(0, 0, sprite);
  // The sprite is moved by the button, to (-1, 4) from its corner; a text label starts at (-1, 3)
  // instead.
  EXPECT_EQ(sprite->x, -1);
  EXPECT_EQ(sprite->y, 4);
  EXPECT_EQ(sprite->scrollFactor, b->scrollFactor);

  auto plain = make<FlxSpriteButton>();
  // No text means no label is created, rather than an empty one.
  plain->createTextLabel(std::nullopt);
  EXPECT_FALSE(plain->label);
  plain->createTextLabel(std::string("Play"));
  ASSERT_TRUE(plain->label);
  EXPECT_EQ(plain->label->frameWidth, 80);

  // A label that leaves keeps a scroll factor of its own.
  b->set_label(nullptr);
  // While attached, label and button share one scroll factor object. If the sprite kept it after
  // leaving, destroying the sprite would take the button's scroll factor with it, which the last
  // check reads.
  EXPECT_NE(sprite->scrollFactor, b->scrollFactor);
  sprite->destroy();
  EXPECT_EQ(b->scrollFactor->x, 0);
}

}  // namespace
