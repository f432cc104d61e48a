// The gameplay changers over free play on the generated content: the
// Control key opens them, modifiers set there survive a fresh load of the
// settings slot, the bounds and formats of the number rows, the scroll
// type's rule for the speed, reset, the five-frame delay, and a hand-edited
// modifier of the wrong kind.
#include <gtest/gtest.h>

#include "FreeplayState.h"
#include "GameplayChangersSubstate.h"
#include "StoryMenuState.h"
#include "options/OptionsTestSupport.h"

using flixel::FlxG;
using optionstest::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Every test starts from the modifiers in ClientPrefs::gameplaySettings, opens the changers with
// real key presses and reads the results back from that same map, so the menu's writes are checked
// where the game reads them.
class GameplayChangersSubstateTest : public optionstest::OptionsTest {
 protected:
  // The free play vocals and the selected song are static and outlive a test, so they are cleared
  // here before the shared teardown runs.
  void TearDown() override {
    FreeplayState::destroyFreeplayVocals();
    FreeplayState::curSelected = 0;
    optionstest::OptionsTest::TearDown();
  }
  // Free play, then Control: the changers over it.
  Ref<GameplayChangersSubstate> openFromFreePlay() {
    // Kept in the fixture so that a test can still ask free play whether its sub state has closed.
    freePlay = show(make<FreeplayState>());
    hideBackdrop(freePlay->bg);
    press({FlxKey::CONTROL});
    // Comes back empty when Control opened something else or nothing, hence the check before the
    // backdrop is touched.
    auto changers = freePlay->get_subState().cast<GameplayChangersSubstate>();
    if (changers) hideBackdrop(changers->bg);
    return changers;
  }
  // Walks down one row per press. Down wraps from the last row to the first, so any starting row
  // will do, but `name` must match a row exactly because only a match ends the loop.
  void select(GameplayChangersSubstate& menu, const std::string& name) {
    while (menu.curOption->name != name) press({FlxKey::DOWN});
  }
  static Value setting(const char* name) { return ClientPrefs::gameplaySettings->get(name); }
  Ref<FreeplayState> freePlay;
};

}  // namespace

TEST_F(GameplayChangersSubstateTest, BotplayAndScrollSpeedSurviveAFreshLoadOfTheSettingsSlot) {
  auto menu = openFromFreePlay();
  ASSERT_TRUE(menu) << "Control opens the changers over free play";
  // Left, right, accept and reset are ignored for the first five frames after opening; the presses
  // below would be lost without this wait.
  game.frames(5);
  select(*menu, "Scroll Speed");
  // Each press adds 0.1, so 15 presses take the default 1 to 2.5.
  for (int i = 0; i < 15; ++i) press({FlxKey::RIGHT});
  EXPECT_DOUBLE_EQ(setting("scrollspeed").asFloat(), 2.5);
  EXPECT_EQ(menu->curOption->get_text(), "2.5X");
  select(*menu, "Botplay");
  press({FlxKey::ENTER});
  EXPECT_EQ(setting("botplay"), Value(true));
  press({FlxKey::ESCAPE});
  EXPECT_FALSE(freePlay->get_subState());

  // The values in memory go back to their defaults before the load. Otherwise the checks below
  // would pass on what the menu left in memory, even if nothing had been saved.
  gametest::SettingsSlots::forget();
  ClientPrefs::restoreDefaults();
  gametest::SettingsSlots::bind();
  ClientPrefs::loadPrefs();
  EXPECT_EQ(setting("botplay"), Value(true));
  EXPECT_DOUBLE_EQ(setting("scrollspeed").asFloat(), 2.5);
  EXPECT_TRUE(setting("scrollspeed").isFloat());
}

TEST_F(GameplayChangersSubstateTest, TheStoryMenusControlKeyOpensThemToo) {
  auto story = show(make<StoryMenuState>());
  game.seconds(0.1);
  press({FlxKey::CONTROL});
  EXPECT_TRUE(story->get_subState().cast<GameplayChangersSubstate>());
  // With persistentUpdate off, the story menu stands still under the open sub state and does not
  // react to the same keys.
  EXPECT_FALSE(story->persistentUpdate);
}

TEST_F(GameplayChangersSubstateTest, NumberRowsKeepTheirBoundsAndFormats) {
  struct Case {
    const char* row;
    const char* key;
    double from;
    int32_t press;
    double to;
    const char* text;
  };
  // Rows already at a bound (gain at 5, loss and speed at 0.5) must stay there, while 1 steps to
  // 1.1 and 0.1 steps down to 0, which shows that gain may reach zero though loss may not.
  for (const Case& c : {Case{"Health Gain Multiplier", "healthgain", 5, FlxKey::RIGHT, 5, "5X"},
                        Case{"Health Loss Multiplier", "healthloss", 0.5, FlxKey::LEFT, 0.5, "0.5X"},
                        Case{"Health Loss Multiplier", "healthloss", 1, FlxKey::RIGHT, 1.1, "1.1X"},
                        Case{"Health Gain Multiplier", "healthgain", 0.1, FlxKey::LEFT, 0, "0X"},
                        Case{"Scroll Speed", "scrollspeed", 0.5, FlxKey::LEFT, 0.5, "0.5X"}}) {
    // Set before the changers open, so that the row starts from this value.
    ClientPrefs::gameplaySettings->set(c.key, Value(c.from));
    auto menu = openFromFreePlay();
    game.frames(5);
    select(*menu, c.row);
    press({c.press});
    EXPECT_DOUBLE_EQ(setting(c.key).asFloat(), c.to) << c.row << " from " << c.from;
    EXPECT_EQ(menu->curOption->get_text(), c.text) << c.row;
    press({FlxKey::ESCAPE});
  }
}

TEST_F(GameplayChangersSubstateTest, TheScrollTypeSetsTheSpeedsBoundAndFormat) {
  // 4.5 is allowed only for the constant type, whose limit is 6; the multiplicative limit is 3.
  ClientPrefs::gameplaySettings->set("scrolltype", Value("constant"));
  ClientPrefs::gameplaySettings->set("scrollspeed", Value(4.5));
  auto menu = openFromFreePlay();
  // The same row object is read through all the changes below, so the scroll type has to update it
  // in place.
  auto speed = menu->getOptionByName("Scroll Speed");
  EXPECT_EQ(speed->maxValue, 6);
  EXPECT_EQ(speed->get_text(), "4.5");
  game.frames(5);
  press({FlxKey::RIGHT});  // the first row: the scroll type
  EXPECT_EQ(setting("scrolltype"), Value("multiplicative"));
  // The lower limit of 3 cuts 4.5 down at once, without the speed row being selected.
  EXPECT_DOUBLE_EQ(setting("scrollspeed").asFloat(), 3);
  EXPECT_EQ(speed->get_text(), "3X");
  press({FlxKey::LEFT});
  EXPECT_EQ(setting("scrolltype"), Value("constant"));
  // Going back to constant raises the limit again but does not bring 4.5 back; only the "X" goes.
  EXPECT_EQ(speed->get_text(), "3");
  EXPECT_EQ(speed->maxValue, 6);
  EXPECT_FALSE(menu->getOptionByName("No Such Row"));
}

TEST_F(GameplayChangersSubstateTest, ResetRestoresAllSevenRowsAndKeepsTheSelection) {
  auto* settings = ClientPrefs::gameplaySettings.get();
  settings->set("scrolltype", Value("constant"));
  settings->set("scrollspeed", Value(5.0));
  settings->set("healthgain", Value(2.0));
  settings->set("healthloss", Value(3.0));
  for (const char* flag : {"instakill", "practice", "botplay"}) settings->set(flag, Value(true));
  auto menu = openFromFreePlay();
  game.frames(5);
  // A row other than the first, so a reset that moved the selection to the top would be noticed.
  select(*menu, "Health Loss Multiplier");
  const int before = sounds("cancelMenu");
  press({FlxKey::R});
  EXPECT_EQ(sounds("cancelMenu") - before, 1);
  EXPECT_EQ(menu->curOption->name, "Health Loss Multiplier");
  EXPECT_EQ(setting("scrolltype"), Value("multiplicative"));
  for (const char* key : {"scrollspeed", "healthgain", "healthloss"}) EXPECT_DOUBLE_EQ(setting(key).asFloat(), 1) << key;
  for (const char* flag : {"instakill", "practice", "botplay"}) EXPECT_EQ(setting(flag), Value(false)) << flag;
  EXPECT_EQ(menu->getOptionByName("Scroll Speed")->get_text(), "1X");
  // The limit follows the scroll type, which the reset has put back to multiplicative.
  EXPECT_EQ(menu->getOptionByName("Scroll Speed")->maxValue, 3);
  for (auto& box : menu->checkboxGroup->members) EXPECT_FALSE(box->get_daValue());
}

TEST_F(GameplayChangersSubstateTest, UpDownAndBackWorkAtOnceTheRestWaitsFiveFrames) {
  auto menu = openFromFreePlay();
  const int opened = sounds("scrollMenu");
  EXPECT_GE(opened, 1);
  press({FlxKey::UP});
  EXPECT_EQ(menu->curOption->name, "Botplay") << "up on the first row selects the last";
  press({FlxKey::ENTER});
  EXPECT_EQ(setting("botplay"), Value(false)) << "accept waits";
  press({FlxKey::DOWN});
  EXPECT_EQ(menu->curOption->name, "Scroll Type") << "down on the last row selects the first";
  // Back on Botplay. The presses so far have used up frames of the delay too, so one more frame is
  // enough for accept to work.
  press({FlxKey::UP});
  game.frames(1);
  press({FlxKey::ENTER});
  EXPECT_EQ(setting("botplay"), Value(true));
  // The third checkbox belongs to Botplay, after those of the two other on/off rows.
  EXPECT_TRUE(menu->checkboxGroup->members[2]->get_daValue());
  // Emptied first, so a record found afterwards can only have been written by closing the menu.
  slots.data()->set("gameplaySettings", Value());
  press({FlxKey::ESCAPE});
  EXPECT_TRUE(slots.data()->get("gameplaySettings").asRecord()) << "back always saves";
}

TEST_F(GameplayChangersSubstateTest, HoldingAHealthRowClimbsByItsHoldSpeed) {
  ClientPrefs::gameplaySettings->set("healthgain", Value(1.0));
  auto menu = openFromFreePlay();
  game.frames(5);
  select(*menu, "Health Gain Multiplier");
  // The key goes down without being released; the first frame counts as a single press and adds
  // one step.
  key(true, FlxKey::RIGHT);
  game.frame();
  EXPECT_DOUBLE_EQ(setting("healthgain").asFloat(), 1.1);
  game.seconds(0.4);
  EXPECT_DOUBLE_EQ(setting("healthgain").asFloat(), 1.1) << "nothing more within the delay";
  game.seconds(1.1);
  // 1.5 seconds have now been held. The first half second is the delay, and the remaining second
  // climbs at 2.5 a second, giving about 3.6; the tolerance covers a few frames either way.
  EXPECT_NEAR(setting("healthgain").asFloat(), 1.1 + 2.5, 0.15);
  // Two more seconds would add 5, so the value stops at the row's limit.
  game.seconds(2);
  EXPECT_DOUBLE_EQ(setting("healthgain").asFloat(), 5);
  const int before = sounds("scrollMenu");
  key(false, FlxKey::RIGHT);
  game.frame();
  EXPECT_EQ(sounds("scrollMenu") - before, 1) << "releasing after the delay";
}

TEST_F(GameplayChangersSubstateTest, AHandEditedModifierOfTheWrongKindFallsBackToItsDefault) {
  // A text in place of a number and a number in place of a flag are of the wrong kind; "sideways"
  // is a text as expected, just not one of the choices.
  ClientPrefs::gameplaySettings->set("scrollspeed", Value("fast"));
  ClientPrefs::gameplaySettings->set("botplay", Value(1));
  ClientPrefs::gameplaySettings->set("scrolltype", Value("sideways"));
  auto menu = openFromFreePlay();
  EXPECT_DOUBLE_EQ(setting("scrollspeed").asFloat(), 1);
  EXPECT_TRUE(setting("scrollspeed").isFloat());
  EXPECT_EQ(setting("botplay"), Value(false));
  EXPECT_EQ(gametest::countTraces("Gameplay setting \"scrollspeed\" holds fast; it is reset to 1"), 1);
  EXPECT_EQ(setting("scrolltype"), Value("sideways")) << "a text of the right kind stays";
  // An unknown choice counts as the first one, so a left press wraps round to the last,
  // "constant".
  EXPECT_EQ(menu->getOptionByName("Scroll Type")->curOption, 0);
  game.frames(5);
  press({FlxKey::LEFT});
  EXPECT_EQ(setting("scrolltype"), Value("constant")) << "the next press moves to the last choice";
  menu->getOptionByName("Scroll Speed")->setValue(Value("x"));
  EXPECT_DOUBLE_EQ(setting("scrollspeed").asFloat(), 1) << "a write of another kind is refused";
}
