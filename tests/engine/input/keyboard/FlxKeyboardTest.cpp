/*
 * Sends key events through a test game and checks what the global keyboard reports once a frame
 * has run. Events go in first and a frame follows, because a key's state moves on by one stage per
 * step: just pressed, pressed, just released, released. The fixture builds a new game for each
 * test that uses it, and those tests reach the keyboard through FlxG::keys. The later tests cover
 * what changes key states without a matching event, such as a state switch, a focus loss or a
 * playback, and then access by name and teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/input/InputTestGame.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::input::FlxInputState;
using flixel::input::keyboard::FlxKey;
using platform::rt::Callable;
using platform::rt::Value;

namespace {

TEST(FlxKeyTest, NamesAndCodes) {
  EXPECT_EQ(FlxKey::table().size(), 95u);
  // Lookup ignores case, so the three spellings give one code. The empty string, "NONE" and an
  // unknown name all give -1.
  for (const char* name : {"space", "Space", "SPACE"}) EXPECT_EQ(FlxKey::fromString(name), 32) << name;
  EXPECT_EQ(FlxKey::fromString(""), -1);
  EXPECT_EQ(FlxKey::fromString("NONE"), -1);
  EXPECT_EQ(FlxKey::fromString("nonsense"), -1);
  EXPECT_EQ(FlxKey::fromString("ANY"), -2);
  EXPECT_EQ(FlxKey::toString(13).asString(), "ENTER");
  EXPECT_EQ(FlxKey::toString(-2).asString(), "ANY");
  // A code without a name comes back as a null value, not as an empty string.
  EXPECT_TRUE(FlxKey::toString(-1).isNull());
  EXPECT_TRUE(FlxKey::toString(0).isNull());
  // Every name but NONE goes there and back.
  for (const auto& e : FlxKey::table()) {
    // NONE is left out because toString gives null for -1. For the rest, a code listed under two
    // names would fail here, since nameOf can return only one of them.
    if (e.code == FlxKey::NONE) continue;
    EXPECT_EQ(FlxKey::fromString(e.name), e.code) << e.name;
    EXPECT_STREQ(FlxKey::nameOf(e.code), e.name);
  }
}

class FlxKeyboardTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
  flixel::input::keyboard::FlxKeyboard& keys() { return *FlxG::keys; }
};

TEST_F(FlxKeyboardTest, HoldsOneInputPerNamedKeyInTableOrder) {
  // The table has 95 names, and ANY and NONE have no key object of their own, which leaves 93
  // inputs.
  ASSERT_EQ(keys().keyListArray().size(), 93u);
  EXPECT_EQ(keys().keyListArray().front()->ID, FlxKey::A);
  EXPECT_EQ(keys().keyListArray().back()->ID, FlxKey::NUMPADMULTIPLY);
  EXPECT_FALSE(keys().getKey(-2));
  EXPECT_FALSE(keys().getKey(-1));
}

TEST_F(FlxKeyboardTest, KeyStatesChangeOneStepAfterTheEvent) {
  EXPECT_TRUE(keys().checkStatus(FlxKey::NONE, FlxInputState::PRESSED));
  // One matching entry is enough for an array: ENTER is up, but NONE counts as pressed while no
  // key is down.
  EXPECT_TRUE(keys().checkKeyArrayState({FlxKey::NONE, FlxKey::ENTER}, FlxInputState::PRESSED));
  EXPECT_EQ(keys().firstJustPressed(), -1);
  EXPECT_TRUE(keys().getIsDown().empty());

  // S goes down before A so that the order check below can tell event order from list order.
  game.key(true, FlxKey::S, 's');
  game.key(true, FlxKey::A, 'a');
  game.frame();
  EXPECT_TRUE(keys().justPressed->get_A());
  // The pressed list already holds a key in the step where it was just pressed, so pressed and
  // justPressed overlap for one frame.
  EXPECT_TRUE(keys().pressed->get_S());
  EXPECT_TRUE(keys().checkStatus(FlxKey::ANY, FlxInputState::JUST_PRESSED));
  // Two keys are down now, so NONE no longer counts as pressed.
  EXPECT_FALSE(keys().checkStatus(FlxKey::NONE, FlxInputState::PRESSED));
  // Key-list order, not event order.
  EXPECT_EQ(keys().firstJustPressed(), FlxKey::A);
  EXPECT_TRUE(keys().checkKeyArrayState({FlxKey::NONE, FlxKey::ENTER}, FlxInputState::RELEASED));

  // Just pressed lasts one step. Without another event the key moves on to plain pressed.
  game.frame();
  EXPECT_FALSE(keys().checkStatus(FlxKey::ANY, FlxInputState::JUST_PRESSED));
  EXPECT_TRUE(keys().pressed->get_A());
  game.key(false, FlxKey::A, 'a');
  game.frame();
  EXPECT_TRUE(keys().justReleased->get_A());
  EXPECT_EQ(keys().firstJustReleased(), FlxKey::A);
  // A release takes two steps to settle: the first frame reads just released, the second only
  // released.
  game.frame();
  EXPECT_TRUE(keys().released->get_A());
  EXPECT_FALSE(keys().justReleased->get_A());
}

TEST_F(FlxKeyboardTest, OddCodesAndStatesAnswerFalse) {
  // These codes have no key object, so the events change nothing: ANY stays unpressed after the
  // frame.
  game.key(true, 0);
  game.key(true, 300);
  game.key(true, 5000);
  game.frame();
  EXPECT_FALSE(keys().released->get_NONE());  // every key is still released
  EXPECT_FALSE(keys().checkStatus(FlxKey::ANY, FlxInputState::PRESSED));
  // 7 is not one of the states, so the answer is false for real keys and for ANY and NONE alike.
  for (int32_t code : {0, 300, FlxKey::ANY, FlxKey::NONE, FlxKey::ENTER}) EXPECT_FALSE(keys().checkStatus(code, 7));
  // A code without a key is false for RELEASED too, so a false answer to RELEASED does not mean
  // that a key is down.
  EXPECT_FALSE(keys().checkStatus(0, FlxInputState::RELEASED));
  EXPECT_FALSE(keys().checkStatus(300, FlxInputState::RELEASED));
  EXPECT_FALSE(keys().checkKeyArrayState(nullptr, FlxInputState::RELEASED));
}

TEST_F(FlxKeyboardTest, CorrectionsMapCharacterAndKeyCodes) {
  struct Case {
    int32_t charCode, keyCode, pressed;
  };
  // The character code settles what a shared key code means. Key code 80 is F1 with character 0
  // but P with 112, 'p'. Key code 69 gives no key with character 0, NUMPADFIVE with 53, '5', and E
  // with 101, 'e'.
  const std::vector<Case> cases = {{0, 80, FlxKey::F1},  {112, 80, FlxKey::P},         {0, 69, FlxKey::NONE},
                                   {53, 69, FlxKey::NUMPADFIVE}, {101, 69, FlxKey::E}, {49, 38, FlxKey::ONE}};
  for (const auto& c : cases) {
    // The reset and two frames let the previous case's key settle, so firstJustPressed can only
    // find the key of this case.
    keys().reset();
    game.frame();
    game.frame();
    game.key(true, c.keyCode, c.charCode);
    game.frame();
    EXPECT_EQ(keys().firstJustPressed(), c.pressed) << c.charCode << "_" << c.keyCode;
    game.key(false, c.keyCode, c.charCode);
  }
}

TEST_F(FlxKeyboardTest, PreventedKeysStopEvenWhenDisabled) {
  std::vector<int32_t> seen;
  game.stage->addEventListener("keyDown", Callable::from([&](Value e) {
                                 seen.push_back(e.as<platform::app::KeyboardEvent>()->keyCode);
                               }));
  // Releases are stored as negative codes, so one list shows both kinds of event and their order.
  game.stage->addEventListener("keyUp", Callable::from([&](Value e) {
                                 seen.push_back(-e.as<platform::app::KeyboardEvent>()->keyCode);
                               }));
  keys().preventDefaultKeys = {FlxKey::TAB};
  keys().enabled = false;
  game.key(true, FlxKey::TAB);
  // ENTER is not in the prevented list, so its event reaches the stage listener, but the disabled
  // keyboard does not record it as pressed.
  game.key(true, FlxKey::ENTER, 13);
  game.frame();
  EXPECT_FALSE(keys().pressed->get_ENTER());
  keys().enabled = true;
  game.key(true, FlxKey::TAB);
  // Down and up arrive before the same frame, and that frame reads the key as just released.
  game.key(false, FlxKey::TAB);
  game.frame();
  EXPECT_TRUE(keys().justReleased->get_TAB());
  // Neither TAB press nor the TAB release got through to the stage listeners, whether the keyboard
  // was enabled or not. Only the one ENTER press did.
  EXPECT_EQ(seen, std::vector<int32_t>{FlxKey::ENTER});
}

TEST_F(FlxKeyboardTest, HeldKeysReleaseOnStateSwitchAndFocusLoss) {
  game.key(true, FlxKey::ENTER, 13);
  game.frame();
  game.frame();
  // No keyUp is sent: the switch itself releases ENTER, so the frame after it reads just released.
  FlxG::switchState(platform::rt::make<flixel::FlxState>());
  game.frame();
  EXPECT_TRUE(keys().justReleased->get_ENTER());
  // A repeat of the held key presses it again.
  game.key(true, FlxKey::ENTER, 13);
  game.frame();
  EXPECT_TRUE(keys().justPressed->get_ENTER());

  // Losing focus releases held keys in the same way, again without a keyUp.
  keys().onFocusLost();
  game.frame();
  EXPECT_TRUE(keys().justReleased->get_ENTER());
  keys().onFocus();
  game.frame();
  EXPECT_TRUE(keys().released->get_ENTER());
}

TEST_F(FlxKeyboardTest, RecordAndPlaybackByName) {
  platform::rt::Object& keyboard = *FlxG::keys;
  // With no key down there is nothing to record, and the result is null, not an empty array.
  // Callers must test for that before reading a length.
  EXPECT_TRUE(platform::rt::Reflection::callMethod(keyboard, "record").isNull());
  game.key(true, FlxKey::A, 'a');
  game.frame();
  game.frame();
  game.key(true, FlxKey::S, 's');
  game.frame();
  Value pairs = platform::rt::Reflection::callMethod(keyboard, "record");
  auto list = pairs.as<platform::rt::Array>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->get_length(), 2);
  auto first = list->at(0).as<flixel::system::replay::CodeValuePair>();
  // Keys that are up are left out, and each pair holds a code and its state. A has been down for
  // two frames and gives 65 with 1, pressed. S went down in the last frame and gives 83 with 2,
  // just pressed.
  auto second = list->at(1).as<flixel::system::replay::CodeValuePair>();
  EXPECT_EQ(first->code, 65);
  EXPECT_EQ(first->value, 1);
  EXPECT_EQ(second->code, 83);
  EXPECT_EQ(second->value, 2);

  // Clear the live keys first, so that the states checked below can come only from the recorded
  // pairs.
  keys().reset();
  game.frame();
  game.frame();
  std::vector<Value> args{pairs};
  platform::rt::Reflection::callMethod(keyboard, "playback", args);
  // Playback sets the states at once: no frame runs between the call and these checks. D is not in
  // the pairs and stays released.
  EXPECT_TRUE(keys().pressed->get_A());
  EXPECT_TRUE(keys().justPressed->get_S());
  EXPECT_TRUE(keys().released->get_D());
}

TEST_F(FlxKeyboardTest, ListsAreReadableByName) {
  game.key(true, FlxKey::SPACE, ' ');
  game.frame();
  Value justPressed = platform::rt::Reflection::getField(*FlxG::keys, "justPressed");
  auto list = justPressed.as<flixel::input::keyboard::FlxKeyList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(platform::rt::Reflection::getField(*list, "SPACE").asBool());
  EXPECT_FALSE(platform::rt::Reflection::getField(*list, "ENTER").asBool());
  // ANY can be read as a field like a key name, and is true because SPACE is down.
  EXPECT_TRUE(platform::rt::Reflection::getField(*list, "ANY").asBool());
  EXPECT_TRUE(list->byName("space"));
}

TEST_F(FlxKeyboardTest, DestroyRemovesTheStageListeners) {
  // This reference of its own lets the test go on asking the keyboard after destroy.
  auto keyboard = FlxG::keys;
  keyboard->destroy();
  EXPECT_FALSE(game.stage->hasEventListener("keyDown"));
  game.key(true, FlxKey::A, 'a');  // nothing left to reach
  EXPECT_FALSE(keyboard->checkStatus(FlxKey::A, FlxInputState::PRESSED));
}

}  // namespace
