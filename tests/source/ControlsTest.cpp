// The twelve controls over the keyboard and gamepads: the default binds,
// held / pressed / released frames, the schemes and their merges, binding
// changes, copies, labels, and reflection by name.
#include <gtest/gtest.h>

#include "ClientPrefs.h"
#include "Controls.h"
#include "GameTestSupport.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/app/VirtualGamepad.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Each test starts from one set of controls built from the Solo scheme over the default binds. Key
// events go in through the game object, one frame turns them into key state, and the getters are
// then asked for the answer. Tests that need other schemes, pads or copies build further sets
// beside this one, all reading the same keyboard.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored binds are static, so they are put back before the Solo scheme reads them. In the
    // other order, a key changed elsewhere would end up in the new controls.
    ClientPrefs::restoreDefaults();
    controls = make<Controls>("player0", KeyboardScheme::Solo());
  }
  void TearDown() override { ClientPrefs::restoreDefaults(); }

  // One step with the key going down (or up) first; letters carry their character.
  void down(int32_t key) {
    // The event is queued before the frame runs, so after this call the key counts as just
    // pressed. One more frame turns that into merely held.
    game.key(true, key, charOf(key));
    game.frame();
  }
  void up(int32_t key) {
    game.key(false, key, charOf(key));
    game.frame();
  }
  // Relies on the letter codes being consecutive: R lies 17 after A and gives 'r'. ENTER, the
  // arrows and other keys outside the range give 0, meaning no character.
  static int32_t charOf(int32_t key) { return key >= FlxKey::A && key <= FlxKey::Z ? key - FlxKey::A + 'a' : 0; }
  // An action may have no input list at all, which counts as zero bindings.
  static size_t bindings(const Controls::ActionRef& action) { return action->inputs ? action->inputs->size() : 0; }
  // Counts keyboard inputs alone. With the default pad added, note_left holds two keys and four
  // pad inputs, so this gives 2 where bindings() gives 6.
  static size_t keyboardBindings(const Controls::ActionRef& action) {
    size_t n = 0;
    if (action->inputs)
      for (auto& input : *action->inputs) n += Controls::isDevice(input, Device::Keys());
    return n;
  }

  // Declared before the controls, so it is destroyed after them and the controls never outlive the
  // game they read from.
  testing_input::InputTestGame game;
  Ref<Controls> controls;
};

}  // namespace

TEST_F(ControlsTest, DefaultBindsAnswerEnterAsAcceptAndPause) {
  down(FlxKey::ENTER);
  EXPECT_TRUE(controls->get_ACCEPT());
  EXPECT_TRUE(controls->get_PAUSE());
  EXPECT_FALSE(controls->get_BACK());
  // No event is sent here: ENTER is still down, and only the step has moved on.
  game.frame();
  EXPECT_FALSE(controls->get_ACCEPT()) << "just pressed only: no repeat while held";
  EXPECT_FALSE(controls->get_PAUSE());
  up(FlxKey::ENTER);
  EXPECT_EQ(bindings(controls->_reset), 1u) << "R alone: the stored -1 is skipped";
  down(FlxKey::R);
  EXPECT_TRUE(controls->get_RESET());
}

// Frame by frame: down, held, up, idle.
TEST_F(ControlsTest, HeldPressedAndReleasedFollowTheKey) {
  // The rows are one continuous run, each starting from the key state the row before left behind,
  // so they can't be reordered or run alone. Held spans the first three rows, pressed is true in
  // the first alone, and released in the fourth alone.
  struct Frame {
    int action;  // 1 down, -1 up, 0 nothing
    bool held, pressed, released;
  } frames[] = {{1, true, true, false}, {0, true, false, false}, {0, true, false, false},
                {-1, false, false, true}, {0, false, false, false}};
  for (auto& f : frames) {
    if (f.action > 0) down(FlxKey::A);
    else if (f.action < 0) up(FlxKey::A);
    else game.frame();
    for (int ask = 0; ask < 3; ++ask) {  // asked again in the same step: the same answers
      EXPECT_EQ(controls->get_NOTE_LEFT(), f.held);
      EXPECT_EQ(controls->get_NOTE_LEFT_P(), f.pressed);
      EXPECT_EQ(controls->get_NOTE_LEFT_R(), f.released);
      // A is bound to the menu direction as well as the note, so one key press has to answer both.
      EXPECT_EQ(controls->get_UI_LEFT(), f.held);
    }
  }
  down(FlxKey::LEFT);
  EXPECT_TRUE(controls->get_NOTE_LEFT_P()) << "the second stored key";
  EXPECT_FALSE(controls->get_NOTE_RIGHT());
}

TEST_F(ControlsTest, SchemesReplaceOrAddKeyboardBindings) {
  // Applying the scheme already in use first drops the old bindings, so the count stays at 2
  // instead of growing to 4.
  controls->setKeyboardScheme(KeyboardScheme::Solo());
  EXPECT_EQ(bindings(controls->_note_left), 2u);
  EXPECT_EQ(bindings(controls->_accept), 2u);
  // With false the old bindings stay and the same two keys are added again: 2 + 2 = 4. Nothing
  // here filters out duplicates.
  controls->setKeyboardScheme(KeyboardScheme::Solo(), false);
  EXPECT_EQ(bindings(controls->_note_left), 4u);
  down(FlxKey::A);
  EXPECT_TRUE(controls->get_NOTE_LEFT_P()) << "a doubled binding changes no query";
  // Both copies of the A binding must see the release, or the held query would stay true.
  up(FlxKey::A);
  EXPECT_FALSE(controls->get_NOTE_LEFT());

  controls->setKeyboardScheme(KeyboardScheme::Duo(false));
  down(FlxKey::O);
  EXPECT_TRUE(controls->get_ACCEPT());
  // The list holds P and nothing else, so the Solo keys for this control were replaced, not added
  // to.
  EXPECT_EQ(controls->getInputsFor(Control::BACK, Device::Keys()), std::vector<int32_t>{FlxKey::P});
  controls->setKeyboardScheme(KeyboardScheme::Duo(true));
  EXPECT_EQ(controls->getInputsFor(Control::ACCEPT, Device::Keys()), (std::vector<int32_t>{FlxKey::G, FlxKey::Z}));

  // Custom binds no keys by itself. Every action starts empty, and asking one must answer false
  // without needing an input list.
  auto custom = make<Controls>("custom", KeyboardScheme::Custom());
  EXPECT_EQ(custom->keyboardScheme, KeyboardScheme::Custom());
  for (auto& action : custom->digitalActions) EXPECT_EQ(bindings(action), 0u) << action->get_name();
  EXPECT_FALSE(custom->get_ACCEPT());
}

// Any set of controls, not only the first player's, takes the stored
// bindings again in place of its scheme's keys.
TEST_F(ControlsTest, ReloadingTakesTheStoredBindingsInPlaceOfTheScheme) {
  auto duo = make<Controls>("duo", KeyboardScheme::Duo(false));
  // Two slots are stored, but -1 fills the second, so a single binding, K, is expected. Changing
  // the stored value leaves existing controls alone until they reload.
  ClientPrefs::keyBinds->set("accept", Value(platform::rt::Array::of({Value(FlxKey::K), Value(-1)})));
  duo->reloadControls();
  EXPECT_EQ(duo->keyboardScheme, KeyboardScheme::Solo());
  EXPECT_EQ(duo->getInputsFor(Control::ACCEPT, Device::Keys()), std::vector<int32_t>{FlxKey::K});
  EXPECT_EQ(bindings(duo->_accept), 1u) << "the scheme's keys are gone";
  down(FlxKey::K);
  EXPECT_TRUE(duo->get_ACCEPT());
  EXPECT_FALSE(controls->get_ACCEPT()) << "the other controls keep theirs until they reload";
  up(FlxKey::K);
}

TEST_F(ControlsTest, RemovingTheKeyboardKeepsGamepadBindings) {
  // No gamepad is connected in this test: bindings to pad 0 can be made and listed without one.
  controls->addDefaultGamepad(0);
  size_t before = bindings(controls->_note_left);
  // Besides dropping the keys, removing the keyboard sets the scheme to None, so the scheme keeps
  // matching what is bound.
  controls->removeDevice(Device::Keys());
  EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::None());
  // The two that go are A and LEFT. The four pad inputs listed below remain.
  EXPECT_EQ(bindings(controls->_note_left), before - 2);
  for (auto& action : controls->digitalActions) EXPECT_EQ(keyboardBindings(action), 0u);
  EXPECT_EQ(controls->getInputsFor(Control::NOTE_LEFT, Device::Gamepad(0)),
            (std::vector<int32_t>{FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT,
                                  FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT, FlxGamepadInputID::X}));
  down(FlxKey::A);
  EXPECT_FALSE(controls->get_NOTE_LEFT());
}

TEST_F(ControlsTest, MergingSchemes) {
  using S = KeyboardScheme;
  // Merging None changes nothing, and merging into None takes over the other scheme. Two real
  // schemes give Custom even when they are equal, so Solo + Solo is not Solo.
  struct Case {
    S start, merged, expected;
  } cases[] = {
      {S::Solo(), S::None(), S::Solo()},     {S::None(), S::Duo(true), S::Duo(true)},
      {S::Solo(), S::Solo(), S::Custom()},   {S::Duo(true), S::Solo(), S::Custom()},
      {S::None(), S::None(), S::None()},
  };
  for (auto& c : cases) {
    // The field is set directly, so no keys are bound or removed and only the merge rule is under
    // test.
    controls->keyboardScheme = c.start;
    controls->mergeKeyboardScheme(c.merged);
    EXPECT_EQ(controls->keyboardScheme, c.expected) << c.start.toString() << " + " << c.merged.toString();
  }
}

TEST_F(ControlsTest, ReplacingAndRemovingBindings) {
  // The key to add comes before the key to remove. Swapping A for itself must keep both the count
  // and the order; removing first and appending afterwards would give LEFT, A.
  controls->replaceBinding(Control::NOTE_LEFT, Device::Keys(), FlxKey::A, FlxKey::A);
  EXPECT_EQ(controls->getInputsFor(Control::NOTE_LEFT, Device::Keys()), (std::vector<int32_t>{FlxKey::A, FlxKey::LEFT}));
  // With nothing to add, the call is a plain removal and LEFT is the one key left.
  controls->replaceBinding(Control::NOTE_LEFT, Device::Keys(), std::nullopt, FlxKey::A);
  // Held, pressed and released are separate actions with input lists of their own. If a change
  // reached only one, the three queries would disagree about the same key.
  for (auto* action : {&controls->_note_left, &controls->_note_leftP, &controls->_note_leftR})
    EXPECT_EQ(bindings(*action), 1u) << "gone from all three actions";
  EXPECT_TRUE(controls->getInputsFor(Control::UI_LEFT, Device::Keys()).size() == 2) << "other controls keep it";
  // With no key to remove, the call only adds: J joins LEFT.
  controls->replaceBinding(Control::NOTE_LEFT, Device::Keys(), FlxKey::J);
  down(FlxKey::J);
  EXPECT_TRUE(controls->get_NOTE_LEFT_P());

  // The list of pads records each call, repeats included, so pad 0 appears twice.
  controls->addDefaultGamepad(0);
  controls->addDefaultGamepad(1);
  controls->addDefaultGamepad(0);
  controls->removeGamepad();
  EXPECT_EQ(controls->gamepadsAdded, (std::vector<int32_t>{0, 1, 0})) << "every binding goes, the list stays";
  EXPECT_TRUE(controls->getInputsFor(Control::ACCEPT, Device::Gamepad(0)).empty());
  // Given an id, one entry goes, the first that matches: {0, 1, 0} becomes {1, 0}.
  controls->removeGamepad(0);
  EXPECT_EQ(controls->gamepadsAdded, (std::vector<int32_t>{1, 0}));
}

TEST_F(ControlsTest, CopiesShareTheBindings) {
  auto other = make<Controls>("player1", KeyboardScheme::None());
  other->addDefaultGamepad(1);
  // Both directions copy the same way, from controls into other. The first merge turns None into
  // Solo and the second turns Solo into Custom, while the keys, being the same binding objects,
  // are not doubled as they are by setKeyboardScheme with false.
  other->copyFrom(controls.get());
  controls->copyTo(other.get());
  down(FlxKey::SPACE);
  EXPECT_TRUE(other->get_ACCEPT());
  EXPECT_TRUE(controls->get_ACCEPT());
  EXPECT_EQ(keyboardBindings(other->_accept), 2u) << "one binding object is added once";
  EXPECT_EQ(other->keyboardScheme, KeyboardScheme::Custom()) << "Solo merged into Solo (the second copy)";
  // Pad 3 is copied twice below but listed once, behind other's own pad 1.
  controls->addDefaultGamepad(3);
  other->copyFrom(controls.get());
  other->copyFrom(controls.get());
  EXPECT_EQ(other->gamepadsAdded, (std::vector<int32_t>{1, 3}));
  // Naming a single device skips that check, so the id is appended again.
  other->copyFrom(controls.get(), Device::Gamepad(3));
  EXPECT_EQ(other->gamepadsAdded, (std::vector<int32_t>{1, 3, 3}));

  // A removal in one set leaves the shared binding working in the other.
  other->removeKeyboard();
  // SPACE has been down since the first half of the test. It must be released before another press
  // can count as just pressed.
  up(FlxKey::SPACE);
  down(FlxKey::SPACE);
  EXPECT_TRUE(controls->get_ACCEPT());
  EXPECT_FALSE(other->get_ACCEPT());
}

TEST_F(ControlsTest, DialogueLabels) {
  // A label names the first binding of its action: brackets for a key, parentheses for a pad
  // button. Tokens match in any letter case, and SPACE is stored ahead of ENTER for accept.
  EXPECT_EQ(controls->getDialogueNameFromToken("note_left"), "[A]");
  EXPECT_EQ(controls->getDialogueNameFromToken("Accept"), "[SPACE]");
  auto pad = make<Controls>("pad", KeyboardScheme::None());
  pad->addDefaultGamepad(0);
  EXPECT_EQ(pad->getDialogueName(pad->_pause), "(START)");
  auto none = make<Controls>("none");
  EXPECT_EQ(none->getDialogueName(none->_accept), "---") << "no binding: a label, not a crash";
  // An unknown token throws, whereas checkByName answers false for an unknown action.
  EXPECT_THROW(controls->getDialogueNameFromToken("jump"), platform::rt::Error);
}

TEST_F(ControlsTest, QueriesAndOperationsByName) {
  // Eight directions with three actions each, plus one each for accept, back, pause and reset: 8 *
  // 3 + 4 = 28.
  ASSERT_EQ(controls->byName.size(), 28u);
  EXPECT_EQ(controls->digitalActions.front()->get_name(), "ui_up");
  EXPECT_EQ(controls->digitalActions.back()->get_name(), "reset");
  down(FlxKey::W);
  EXPECT_TRUE(controls->checkByName("note_up-press"));
  EXPECT_FALSE(controls->checkByName("no such action"));
  Value self = Value(Ref<platform::rt::Object>(controls));
  // Reading the property by name runs the query, so the answer is that of the current step and not
  // a stored value.
  EXPECT_TRUE(self.get("NOTE_UP").asBool());
  EXPECT_TRUE(self.get("UI_UP_P").asBool());
  // The scheme arrives as text and is turned into a KeyboardScheme. It also empties the keyboard
  // bindings, which is why K is the only key for accept further down.
  self.get("setKeyboardScheme").asCallable()(Value("None"));
  EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::None());
  self.get("bindKeys").asCallable()(Value(static_cast<int32_t>(Control::ACCEPT)),
                                   Value(platform::rt::Array::of({Value(FlxKey::K)})));
  EXPECT_EQ(controls->getInputsFor(Control::ACCEPT, Device::Keys()), std::vector<int32_t>{FlxKey::K});
  for (const char* name : {"replaceBinding", "copyFrom", "removeGamepad", "addDefaultGamepad", "getInputsFor",
                           "getDialogueNameFromToken", "forEachBound", "addGamepad", "removeDevice"})
    EXPECT_TRUE(self.get(name).isCallable()) << name;
}

TEST_F(ControlsTest, GamepadBindingsAnswerFromTheirPad) {
  testing_gamepad::VirtualGamepad pad("XInput Controller");
  // The connection event has to be pumped through before the pad can be looked up by id.
  testing_gamepad::pump();
  ASSERT_TRUE(flixel::FlxG::gamepads->getByID(0));
  controls->addDefaultGamepad(0);
  // A gamepad binding moves its own state when asked, so every frame asks
  // all three, as song play does.
  struct Frame {
    // Button A is bound to both note_down and accept. Accept answers only in the step of the
    // press, while note_down stays held through the next row.
    int action;  // 1 hold, -1 let go, 0 nothing
    bool held, pressed, released, accept;
  } frames[] = {{0, false, false, false, false},
                {1, true, true, false, true},
                {0, true, false, false, false},
                {-1, false, false, true, false},
                {0, false, false, false, false}};
  for (auto& f : frames) {
    if (f.action) pad.button(SDL_CONTROLLER_BUTTON_A, f.action > 0);
    // The button change must be pumped in before the frame, or the frame would still see the pad
    // as it was.
    testing_gamepad::pump();
    game.frame();
    EXPECT_EQ(controls->get_NOTE_DOWN(), f.held);
    EXPECT_EQ(controls->get_NOTE_DOWN_P(), f.pressed);
    EXPECT_EQ(controls->get_NOTE_DOWN_R(), f.released);
    EXPECT_EQ(controls->get_ACCEPT(), f.accept) << "no repeat while held";
  }
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  testing_gamepad::pump();
  game.frame();
  EXPECT_TRUE(controls->get_PAUSE());
  // The keys were bound before the pad was added, so pressing START does not change the label. A
  // set with the pad alone shows "(START)".
  EXPECT_EQ(controls->getDialogueName(controls->_pause), "[ENTER]") << "the first binding is the keyboard's";
}
