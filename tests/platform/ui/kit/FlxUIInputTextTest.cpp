// The text field: focus by click (one field at a time), typing and editing
// keys, one event per user change and none for changes from code, long
// texts scrolled and never split inside a character.
#include "platform/ui/kit/FlxUIInputText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Clipboard.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/ui/kit/KitTestGame.h"

using flixel::addons::ui::FlxUIInputText;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using uikit_test::KitTestGame;

namespace {

// Each test gets its own KitTestGame, whose screen logs event strings and their senders side by
// side.
class FlxUIInputTextTest : public ::testing::Test {
 protected:
  // The field is 100 pixels wide, which the long-text test relies on. The name set here is the
  // middle part of the logged event strings.
  Ref<FlxUIInputText> field(double x, double y, const std::string& name, const std::string& text = "") {
    auto made = make<FlxUIInputText>(x, y, 100, text);
    made->name = name;
    kit.screen->add(made);
    kit.frame();  // drawn once: it can take clicks from now on
    return made;
  }
  KitTestGame kit;
};

TEST_F(FlxUIInputTextTest, EachUserChangeSendsOneEventAndCodeSendsNone) {
  auto song = field(100, 100, "song");
  kit.click(110, 105);
  // Typed text only reaches a focused field, so going on without focus would make the later checks
  // meaningless.
  ASSERT_TRUE(song->get_hasFocus());
  kit.type("a");
  kit.type("b");
  kit.press(FlxKey::BACKSPACE);
  EXPECT_EQ(song->get_text(), "a");
  // The event carries the text after the change, so the backspace reports "a" again.
  EXPECT_EQ(kit.screen->events,
            (std::vector<std::string>{"change_input_text:song:a", "change_input_text:song:ab",
                                      "change_input_text:song:a"}));
  // The sender must be the very field object, compared by address.
  for (const auto& sender : kit.screen->senders) EXPECT_EQ(sender.get(), song.get());

  // Both values differ from the text before them, so these are real changes made by code, once
  // directly and once by name.
  song->set_text("x");
  platform::rt::Reflection::setField(*song, "text", Value("y"));
  kit.frame();
  EXPECT_EQ(kit.screen->events.size(), 3u) << "a text set from code sends nothing";
}

TEST_F(FlxUIInputTextTest, EditingKeysMoveTheCaretAndCutWholeCharacters) {
  struct Case {
    const char* what;
    std::vector<int32_t> keys;
    const char* text;
    // Counted in characters, not bytes: the starting text has 4 characters in 1 + 2 + 3 + 4 = 10
    // bytes. In the third case two Lefts take the caret from 4 to 2, and Backspace removes the "ñ"
    // before it, leaving the caret at 1.
    int32_t caret;
  };
  // Starting from "añ€😀" with the caret at the end.
  const std::vector<Case> cases = {
      {"backspace takes the four-byte character whole", {FlxKey::BACKSPACE}, "añ€", 3},
      {"home then delete", {FlxKey::HOME, FlxKey::DELETE}, "ñ€😀", 0},
      {"left twice then backspace", {FlxKey::LEFT, FlxKey::LEFT, FlxKey::BACKSPACE}, "a€😀", 1},
      {"end then right stays at the end", {FlxKey::END, FlxKey::RIGHT}, "añ€😀", 4},
      {"backspace at the start does nothing", {FlxKey::HOME, FlxKey::BACKSPACE}, "añ€😀", 0},
      {"enter is the screen's", {FlxKey::ENTER}, "añ€😀", 4},
  };
  auto input = field(100, 100, "field");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One field serves all the cases, so text, caret and focus are put back for each. The text
    // comes first because the caret is limited by its length.
    input->set_text("añ€😀");
    // Past the end on purpose: 100 is cut down to 4.
    input->set_caretIndex(100);
    input->set_hasFocus(true);
    for (int32_t key : c.keys) kit.press(key);
    EXPECT_EQ(input->get_text(), c.text);
    EXPECT_EQ(input->get_caretIndex(), c.caret);
  }
}

TEST_F(FlxUIInputTextTest, TypedTextGoesInWholeAtTheCaretButNotWithControlHeld) {
  auto input = field(100, 100, "field", "ac");
  input->set_hasFocus(true);
  // Between "a" and "c", so an insertion at either end would show.
  input->set_caretIndex(1);
  // Two characters in four bytes; the caret moves on by two, from 1 to 3.
  kit.type("b€");
  EXPECT_EQ(input->get_text(), "ab€c");
  EXPECT_EQ(input->get_caretIndex(), 3);
  // Only the line break is dropped; the letters on both sides of it go in.
  kit.type("x\ny");
  EXPECT_EQ(input->get_text(), "ab€xyc") << "a single line: no line breaks";

  // Keeps text left on the clipboard by something else from being pasted by the Ctrl+V below.
  platform::app::Clipboard::set_text("");
  kit.sendKey(true, FlxKey::CONTROL, true);
  kit.sendKey(true, FlxKey::V, true);
  // Stands for the text a platform may still deliver along with the V key. The field has to ignore
  // it while Control is down.
  kit.type("v");
  EXPECT_EQ(input->get_text(), "ab€xyc") << "Ctrl+V types nothing";
  kit.sendKey(false, FlxKey::V, true);
  kit.sendKey(false, FlxKey::CONTROL, false);
  // With Control released the same text goes in, at the caret between "y" and "c".
  kit.type("v");
  EXPECT_EQ(input->get_text(), "ab€xyvc");

  // The text now has 7 characters, so just the "1" of "123" fits. In bytes it is already 9 long,
  // so a limit counted in bytes would let nothing in.
  input->maxLength = 8;
  kit.type("123");
  EXPECT_EQ(input->get_text(), "ab€xyv1c") << "no more than maxLength characters";
}

TEST_F(FlxUIInputTextTest, OneFieldHasTheFocusAtATime) {
  auto first = field(100, 100, "first");
  auto second = field(100, 200, "second");
  kit.click(110, 105);
  EXPECT_TRUE(first->get_hasFocus());
  EXPECT_TRUE(kit.game.stage->get_textInput()) << "text input on while a field has the focus";
  // A single click moves the focus straight over; there is no click on empty space in between.
  kit.click(110, 205);
  EXPECT_FALSE(first->get_hasFocus());
  EXPECT_TRUE(second->get_hasFocus());
  // The focused field is tracked once for the whole class, which is how a newly focused field can
  // take over from another.
  EXPECT_EQ(FlxUIInputText::get_focused(), second.get());
  kit.type("z");
  EXPECT_EQ(first->get_text(), "");
  EXPECT_EQ(second->get_text(), "z");

  // Far from both fields. Text input goes off because no field takes over the focus.
  kit.click(600, 600);
  EXPECT_FALSE(second->get_hasFocus()) << "a click on empty space";
  EXPECT_FALSE(kit.game.stage->get_textInput());

  // The same give-up done from code must also clear the class-wide pointer, not just the field's
  // own flag.
  second->set_hasFocus(true);
  second->set_hasFocus(false);
  EXPECT_EQ(FlxUIInputText::get_focused(), nullptr);
  kit.type("q");
  EXPECT_EQ(second->get_text(), "z") << "no typing without the focus";
}

TEST_F(FlxUIInputTextTest, AFocusedFieldKeepsTheKeysItTakesFromTheKeyboardAndTheVolume) {
  auto input = field(100, 100, "field");
  auto& sound = flixel::FlxG::sound;
  ASSERT_TRUE(sound);
  // The middle of the range, so a step up or down would both show in the check after the loops.
  sound->set_volume(0.5);
  sound->muted = false;
  // Held before the field took the keyboard, let go while it has it.
  kit.sendKey(true, FlxKey::MINUS);
  kit.frame();
  input->set_hasFocus(true);
  // The release arrives while the field has the keyboard. The volume check after the loops covers
  // this key as well.
  kit.sendKey(false, FlxKey::MINUS);
  kit.frame();
  // Keys that type or edit, among them the volume keys. Each is held for one frame and released
  // for one, since a shortcut may act on either.
  for (int32_t key : {FlxKey::MINUS, FlxKey::PLUS, FlxKey::ZERO, FlxKey::NUMPADPLUS, FlxKey::NUMPADMINUS,
                      FlxKey::NUMPADZERO, FlxKey::F, FlxKey::S, FlxKey::SEVEN, FlxKey::SPACE, FlxKey::BACKSPACE,
                      FlxKey::LEFT, FlxKey::HOME}) {
    SCOPED_TRACE(FlxKey::nameOf(key));
    kit.sendKey(true, key);
    kit.frame();
    EXPECT_FALSE(flixel::FlxG::keys->anyPressed({key})) << "no screen shortcut sees it";
    kit.sendKey(false, key);
    kit.frame();
    // A release must stay hidden too, or a shortcut that fires on key-up would still run.
    EXPECT_FALSE(flixel::FlxG::keys->anyJustReleased({key}));
  }
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.5);
  EXPECT_FALSE(sound->muted);
  // Keys a single-line field has no use for, so the screen can still confirm, cancel or move on
  // while the field has focus.
  for (int32_t key : {FlxKey::ENTER, FlxKey::ESCAPE, FlxKey::UP, FlxKey::TAB}) {
    SCOPED_TRACE(FlxKey::nameOf(key));
    kit.sendKey(true, key);
    kit.frame();
    EXPECT_TRUE(flixel::FlxG::keys->anyJustPressed({key})) << "the screen's keys still come through";
    kit.sendKey(false, key);
    kit.frame();
  }
  input->set_hasFocus(false);
  kit.press(FlxKey::MINUS);
  // One press lowers the volume by 0.1, from 0.5 to 0.4. This also shows the key works, so the
  // silence above came from the focus.
  EXPECT_NEAR(sound->get_volume(), 0.4, 1e-9) << "without the focus the volume keys work";
}

TEST_F(FlxUIInputTextTest, TheUsualEditingKeysSelectCopyCutAndPaste) {
  // The defaults keep the table short: {A, true} is Ctrl+A, {FlxKey::LEFT, false, true} is
  // Shift+Left, and a key of 0 with a text types that text.
  struct Step {
    int32_t key;  // 0: type `text`
    bool ctrl = false;
    bool shift = false;
    const char* text = "";
  };
  struct Case {
    const char* what;
    // Played in order on "lantern-steps", 13 characters, with the caret at the end. In the last
    // case Shift+Left selects the final "s", from 13 back to 12. The plain Left then only drops
    // the selection and stays at 12 rather than moving to 11, so "_" lands before the "s".
    std::vector<Step> steps;
    const char* text;
  };
  const int32_t A = FlxKey::A, C = FlxKey::C, X = FlxKey::X, V = FlxKey::V;
  const std::vector<Case> cases = {
      {"Ctrl+A then a letter replaces everything", {{A, true}, {0, false, false, "x"}}, "x"},
      {"Shift+Left selects back from the caret",
       {{FlxKey::LEFT, false, true}, {FlxKey::LEFT, false, true}, {0, false, false, "!"}}, "lantern-ste!"},
      {"Home, Shift+End and Ctrl+X cut it all; Ctrl+V twice pastes it twice",
       {{FlxKey::HOME}, {FlxKey::END, false, true}, {X, true}, {V, true}, {V, true}}, "lantern-stepslantern-steps"},
      {"Ctrl+C copies without a change", {{A, true}, {C, true}, {FlxKey::END}, {V, true}}, "lantern-stepslantern-steps"},
      {"Backspace takes the selection", {{FlxKey::HOME, false, true}, {FlxKey::BACKSPACE}}, ""},
      {"Left without Shift drops the selection at its start",
       {{FlxKey::LEFT, false, true}, {FlxKey::LEFT}, {0, false, false, "_"}}, "lantern-step_s"},
  };
  auto input = field(100, 100, "field");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clipboard outlives a case. Without this, text cut in one case could be pasted in the
    // next and hide a copy that failed.
    platform::app::Clipboard::set_text("");
    input->set_text("lantern-steps");
    input->set_caretIndex(100);
    input->set_hasFocus(true);
    for (const Step& step : c.steps) {
      if (step.key == 0) {
        kit.type(step.text);
        continue;
      }
      // Shift is sent as a key of its own around the press, while Control goes along as a flag of
      // the press. Shift has to be let go before the next step, or a plain Left would extend the
      // selection.
      if (step.shift) kit.sendKey(true, FlxKey::SHIFT);
      kit.press(step.key, step.ctrl);
      if (step.shift) kit.sendKey(false, FlxKey::SHIFT);
    }
    EXPECT_EQ(input->get_text(), c.text);
    input->set_hasFocus(false);
  }
}

TEST_F(FlxUIInputTextTest, ALongTextShowsOnlyTheVisiblePartAroundTheCaret) {
  auto input = field(100, 100, "field");
  input->set_hasFocus(true);
  // One byte per letter, so the size() checks count characters.
  kit.type(std::string(10000, 'w'));
  ASSERT_EQ(input->get_text().size(), 10000u);
  EXPECT_LT(input->get_shownText().size(), 100u) << "only what fits is laid out";
  // The lower bound rules out passing by showing next to nothing.
  EXPECT_GT(input->get_shownText().size(), 3u);
  EXPECT_LE(input->get_caretX(), 100.0) << "the caret stays in the box";
  EXPECT_LE(input->get_display()->get_width(), 100.0);
  // The shown part has to scroll all the way back for the caret to stand at 0.
  kit.press(FlxKey::HOME);
  EXPECT_EQ(input->get_caretX(), 0.0);
  EXPECT_LT(input->get_shownText().size(), 100u);
}

TEST_F(FlxUIInputTextTest, AFieldDestroyedWithTheFocusGivesItUp) {
  auto input = field(100, 100, "field");
  input->set_hasFocus(true);
  // Removed first, so the screen no longer holds the field when it is destroyed.
  kit.screen->remove(input);
  input->destroy();
  // get_focused gives a plain pointer, which would go on naming a destroyed field if destroy() did
  // not clear it.
  EXPECT_EQ(FlxUIInputText::get_focused(), nullptr);
  kit.type("a");
  // Clicks where the field used to be; neither this nor the typing may bring it back to life.
  kit.click(110, 105);
  EXPECT_TRUE(kit.screen->events.empty());
}

TEST_F(FlxUIInputTextTest, ReachableByName) {
  // By position: x, y, width, text.
  std::vector<Value> args{Value(5.0), Value(6.0), Value(70.0), Value("bf")};
  auto made = platform::rt::Reflection::createInstance("flixel.addons.ui.FlxUIInputText", args);
  ASSERT_TRUE(made);
  EXPECT_EQ(platform::rt::Reflection::getField(*made, "text").toString(), "bf");
  EXPECT_FALSE(platform::rt::Reflection::getField(*made, "hasFocus").asBool());
}

}  // namespace

RT_REFLECT(uikit_test::EventLog, "test.uikit.EventLog") { c.constructor<>(); }
