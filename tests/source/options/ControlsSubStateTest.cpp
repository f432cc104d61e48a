// The key-binding page: its rows and selection, binding a key (and what
// the other column and the other controls keep), the wait's timeout, the
// reset row, and the road from the options screen to song play with a
// lane key rebound.
#include <gtest/gtest.h>

#include "FreeplayState.h"
#include "InputFormatter.h"
#include "OptionsTestSupport.h"
#include "PlayerConsole.h"
#include "PlayState.h"
#include "options/ControlsSubState.h"

using flixel::FlxG;
using optionstest::FlxKey;
using options::ControlsSubState;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Bindings live in two places: ClientPrefs::keyBinds, which the page edits at once, and the game's
// Controls, which take them over when the page closes. Both are process-wide and start from the
// defaults here, so a test may count on note_left being A and LEFT.
class ControlsSubStateTest : public optionstest::OptionsTest {
 protected:
  void SetUp() override {
    optionstest::OptionsTest::SetUp();
    ClientPrefs::loadDefaultKeys();
    // The game's controls are process-wide: start them from the defaults
    // too, whatever an earlier test bound.
    ClientPrefs::reloadControls();
  }
  // The last test goes on into song play, so the vocals, the chosen song row and the loaded song
  // are statics that would otherwise reach the next test.
  void TearDown() override {
    FreeplayState::destroyFreeplayVocals();
    FreeplayState::curSelected = 0;
    PlayState::SONG = Value();
    optionstest::OptionsTest::TearDown();
  }
  // The page ignores Enter during its first five updates. The five frames use those up; without
  // them a bind() straight after opening would not start a wait.
  Ref<ControlsSubState> openPage() {
    menu = openOptions();
    auto page = openEntry<ControlsSubState>(menu, "Controls");
    game.frames(5);
    return page;
  }
  // The list has one entry a column, with -1 for a column without a key. A value that is not a
  // list gives an empty vector, so the comparison fails instead of reading through null.
  static std::vector<int32_t> keysOf(const char* control) {
    std::vector<int32_t> keys;
    auto list = ClientPrefs::keyBinds->get(control).asIArray();
    for (int32_t i = 0; list && i < list->get_length(); ++i) keys.push_back(list->read(i).asInt());
    return keys;
  }
  // Enter on the selected control, then the key.
  void bind(int32_t key) {
    // Enter has to be pressed and released first: it starts the wait, and the next key pressed is
    // taken as the binding. Without a wait the key would act on the page itself.
    press({FlxKey::ENTER});
    press({key});
  }
  Ref<options::OptionsState> menu;
};

}  // namespace

// The 27 rows include headings, spacers and the reset row; 17 of them hold a control. The two
// input groups are therefore indexed by control and not by row, and getInputTextNum() turns the
// selected row into that index.
TEST_F(ControlsSubStateTest, TheFirstOpeningSelectsTheLeftLaneAndSelectionSkipsHeadings) {
  auto page = openPage();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->optionShit.size(), 27u);
  EXPECT_EQ(page->optionShit[26][0], "Reset to Default Keys");
  EXPECT_EQ(page->grpInputs.size(), 17u);
  EXPECT_EQ(page->grpInputsAlt.size(), 17u);
  EXPECT_EQ(ControlsSubState::curSelected, 1);
  EXPECT_FALSE(ControlsSubState::curAlt);

  auto line = [&](int i) { return page->grpOptions->members[static_cast<size_t>(i)]; };
  EXPECT_DOUBLE_EQ(line(1)->alpha, 1);
  EXPECT_DOUBLE_EQ(line(2)->alpha, 0.6);
  EXPECT_DOUBLE_EQ(line(26)->alpha, 0.6);
  EXPECT_DOUBLE_EQ(line(0)->alpha, 1) << "headings stay opaque";
  // Index 0 is the control of row 1. On the selected row just the active column is opaque; the
  // other column is dimmed like the rows that are not selected.
  EXPECT_DOUBLE_EQ(page->grpInputs[0]->alpha, 1);
  EXPECT_DOUBLE_EQ(page->grpInputsAlt[0]->alpha, 0.6);
  EXPECT_DOUBLE_EQ(page->grpInputs[1]->alpha, 0.6);
  EXPECT_EQ(page->grpInputs[0]->text, "A");

  struct Step {
    int32_t key;
    int32_t row;
  };
  // Up from row 1 passes heading 0 and wraps to the reset row, 26; down from there passes the
  // heading again. Down from row 4 lands on 7, because 5 and 6 cannot be selected.
  for (const Step& s : {Step{FlxKey::UP, 26}, Step{FlxKey::DOWN, 1}, Step{FlxKey::DOWN, 2}, Step{FlxKey::DOWN, 3},
                        Step{FlxKey::DOWN, 4}, Step{FlxKey::DOWN, 7}, Step{FlxKey::UP, 4}}) {
    press({s.key});
    EXPECT_EQ(ControlsSubState::curSelected, s.row);
  }
  // Row 4 is the fourth control, so its index in the input groups is 3.
  EXPECT_EQ(page->getInputTextNum(), 3);
}

// A key may stand in one column of a control at a time. From A and LEFT, binding LEFT in the first
// column empties the second, giving LEFT and -1; binding it in the second then empties the first,
// giving -1 and LEFT.
TEST_F(ControlsSubStateTest, BindingTheOtherColumnsKeyClearsThatColumnAndOtherControlsKeepTheirs) {
  auto page = openPage();
  bind(FlxKey::LEFT);
  EXPECT_EQ(keysOf("note_left"), (std::vector<int32_t>{FlxKey::LEFT, -1}));
  EXPECT_EQ(keysOf("ui_left"), (std::vector<int32_t>{FlxKey::A, FlxKey::LEFT})) << "no check across controls";
  EXPECT_FALSE(page->rebindingKey);

  press({FlxKey::RIGHT});
  EXPECT_TRUE(ControlsSubState::curAlt);
  bind(FlxKey::LEFT);
  EXPECT_EQ(keysOf("note_left"), (std::vector<int32_t>{-1, FlxKey::LEFT}));
  EXPECT_EQ(page->grpInputs[0]->text, InputFormatter::getKeyName(-1));
  EXPECT_DOUBLE_EQ(page->grpInputsAlt[0]->alpha, 1) << "the active column after the rebuild";
}

TEST_F(ControlsSubStateTest, WaitingEndsAfterFiveSecondsWithNothingChangedOnEveryRow) {
  auto page = openPage();
  // The rows are in rising order, so pressing down reaches the next one without wrapping. The last
  // two lie behind several headings, where row and control index are far apart.
  for (int32_t row : {1, 23, 24}) {
    while (ControlsSubState::curSelected != row) press({FlxKey::DOWN});
    const int32_t num = page->getInputTextNum();
    // Entry 0 of a row is its label and entry 1 the name under which keyBinds holds the control.
    const std::string control = page->optionShit[static_cast<size_t>(row)][1];
    const auto before = keysOf(control.c_str());
    press({FlxKey::ENTER});
    EXPECT_TRUE(page->rebindingKey);
    EXPECT_DOUBLE_EQ(page->grpInputs[static_cast<size_t>(num)]->alpha, 0) << "hidden while waiting";
    // Calling update directly passes nearly the whole wait in one go; the six ordinary frames
    // after it carry the time over the limit.
    page->update(4.9);  // most of the wait in one step
    EXPECT_TRUE(page->rebindingKey) << "still waiting at 4.9 s";
    game.frames(6);
    EXPECT_FALSE(page->rebindingKey) << row;
    EXPECT_DOUBLE_EQ(page->grpInputs[static_cast<size_t>(num)]->alpha, 1) << row;
    EXPECT_EQ(keysOf(control.c_str()), before) << row;
  }
}

TEST_F(ControlsSubStateTest, AcceptWaitsFiveUpdatesAndBackWhileWaitingIsBound) {
  menu = openOptions();
  // Opened without openPage(), whose extra frames would use up the updates in which Enter is still
  // ignored.
  auto page = openEntry<ControlsSubState>(menu, "Controls");
  press({FlxKey::ENTER});
  EXPECT_FALSE(page->rebindingKey) << "within the first five updates";
  game.frames(3);
  press({FlxKey::ENTER});
  ASSERT_TRUE(page->rebindingKey);
  // During the wait Escape is a key like the others: it replaces A in the first column instead of
  // closing the page.
  press({FlxKey::ESCAPE});
  EXPECT_EQ(keysOf("note_left"), (std::vector<int32_t>{FlxKey::ESCAPE, FlxKey::LEFT}));
  EXPECT_EQ(menu->get_subState().get(), page.get()) << "the page stays open";
}

TEST_F(ControlsSubStateTest, ResetRestoresTheDefaultsEveryTime) {
  auto page = openPage();
  // The second round matters: if the reset handed out the default lists themselves instead of
  // copies, binding J after the first reset would change the defaults, and the second reset would
  // restore J.
  for (int round = 0; round < 2; ++round) {
    ControlsSubState::curSelected = 1;
    // The row was set directly in the static, so the page has to refresh its selection before
    // Enter acts on it.
    page->changeSelection();
    bind(FlxKey::J);
    ASSERT_EQ(keysOf("note_left")[0], FlxKey::J);
    press({FlxKey::UP});
    EXPECT_EQ(ControlsSubState::curSelected, 26);
    press({FlxKey::ENTER});
    EXPECT_EQ(keysOf("note_left"), (std::vector<int32_t>{FlxKey::A, FlxKey::LEFT})) << "round " << round;
    EXPECT_EQ(ControlsSubState::curSelected, 26) << "the selection stays";
  }
  auto defaults = ClientPrefs::defaultKeys->get("note_left").asIArray();
  EXPECT_EQ(defaults->read(0).asInt(), FlxKey::A) << "the defaults themselves never change";
  EXPECT_GE(gametest::countTraces("Reloaded keys: " + Value(ClientPrefs::keyBinds).toString()), 1);
}

// Row and column are statics, so the reopened page, a new object, must draw its highlight from
// them. Row 2 is the second control, hence index 1 in both groups.
TEST_F(ControlsSubStateTest, TheRowAndColumnAreKeptAcrossOpenings) {
  auto page = openPage();
  press({FlxKey::DOWN});
  press({FlxKey::RIGHT});
  press({FlxKey::ESCAPE});
  auto again = openEntry<ControlsSubState>(menu, "Controls");
  EXPECT_EQ(ControlsSubState::curSelected, 2);
  EXPECT_TRUE(ControlsSubState::curAlt);
  EXPECT_DOUBLE_EQ(again->grpInputsAlt[1]->alpha, 1);
  EXPECT_DOUBLE_EQ(again->grpInputs[1]->alpha, 0.6);
}

TEST_F(ControlsSubStateTest, ClosingThePageSaysNothingOnThePlayersConsole) {
  testsupport::PlayerConsole console;
  openPage();
  bind(FlxKey::J);
  // Drops what opening and binding have said, so that just the closing is judged.
  gametest::traces().clear();
  press({FlxKey::ESCAPE});
  ASSERT_FALSE(menu->get_subState()) << "the page closed";
  // The lines are joined into the failure message, so a failing run shows what was said and not
  // merely that something was.
  std::string said;
  for (const std::string& line : gametest::traces()) said += "\n  " + line;
  EXPECT_TRUE(gametest::traces().empty()) << "the console said:" << said;
}

TEST_F(ControlsSubStateTest, ALaneRebindReachesTheControlsAndSongPlayAfterBack) {
  openPage();
  bind(FlxKey::J);
  // Fetched once and used before and after the page closes: the new bindings must arrive in this
  // same object, because a holder of the reference would not notice a replacement.
  Ref<Controls> controls = PlayerSettings::player1->controls;
  // Reads the lane while the key is still down, then releases it and runs a frame, so that one
  // probe does not leave a key held for the next.
  auto leftLane = [&](int32_t code) {
    key(true, code);
    game.frame();
    const bool held = controls->get_NOTE_LEFT();
    key(false, code);
    game.frame();
    return held;
  };
  EXPECT_FALSE(leftLane(FlxKey::J)) << "the game's controls change only when the page closes";
  press({FlxKey::ESCAPE});
  EXPECT_FALSE(menu->get_subState());
  EXPECT_TRUE(leftLane(FlxKey::J));
  EXPECT_FALSE(leftLane(FlxKey::A));
  EXPECT_TRUE(leftLane(FlxKey::LEFT)) << "the second key stays";
  auto saved = slots.controlsData()->get("customControls").asRecord();
  ASSERT_TRUE(saved) << "closing the page saved the bindings";
  EXPECT_EQ(saved->get("note_left").asIArray()->read(0).asInt(), FlxKey::J);

  // Song play reads its lane keys from the bindings.
  hideBackdrop(show(make<FreeplayState>())->bg);
  press({FlxKey::ENTER});
  game.seconds(1.5);
  auto* play = current<PlayState>();
  ASSERT_NE(play, nullptr);
  ASSERT_FALSE(play->keysArray.empty());
  // The lane gets both columns, the rebound J first and the untouched LEFT second.
  EXPECT_EQ(play->keysArray[0], (std::vector<int32_t>{FlxKey::J, FlxKey::LEFT}));
}
