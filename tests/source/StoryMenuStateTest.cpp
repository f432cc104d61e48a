// The story menu over the fixture weeks: the keyboard road into song play
// with the week's playlist, locks, difficulty lists and their carry-over,
// the week score's easing, confirming twice, the reset dialog in week mode,
// and the bad inputs (a missing chart, a week without songs, no weeks).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CoolUtil.h"
#include "FreeplayState.h"
#include "Highscore.h"
#include "MenuTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "ResetScoreSubState.h"
#include "StoryMenuState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The menu takes its week, locks and difficulty from statics and from the week files when it is
// made, so tests prepare those before they call open().
class StoryMenuStateTest : public menutest::MenuTest {
 protected:
  Ref<StoryMenuState> open() { return show(make<StoryMenuState>()); }
  // The tutorial is week 0, and its entry in this map is what unlocks week 1.
  void completeTutorial() { StoryMenuState::weekCompleted->set("tutorial", Value(true)); }
};

}  // namespace

TEST_F(StoryMenuStateTest, DownEnterStartsTheWeekAfterTheConfirmWithTheMusicStopped) {
  completeTutorial();
  // Music has to be playing beforehand, or the last check of this test would pass without anything
  // having been stopped.
  FlxG::sound->playMusic(Value(Paths::music("freakyMenu")), 0.7);
  ASSERT_TRUE(FlxG::sound->music);
  // Stale on purpose: starting a week has to bring the score back to 0 and switch charting off.
  PlayState::campaignScore = 1234;
  PlayState::chartingMode = true;  // left from a visit to the chart editor
  auto menu = open();
  press({FlxKey::DOWN});
  // The menu opens on index 1, Normal, so one step left gives 0, Easy.
  press({FlxKey::LEFT});
  EXPECT_EQ(StoryMenuState::curWeek, 1);
  EXPECT_EQ(menu->curDifficulty, 0);
  press({FlxKey::ENTER});
  EXPECT_TRUE(menu->selectedWeek);
  EXPECT_TRUE(menu->grpWeekText->members[1]->isFlashing);
  EXPECT_EQ(menu->grpWeekCharacters->members[1]->animation->get_name().value_or(""), "confirm");
  // 0.9 seconds is just inside the one-second confirm; the further second takes the total to 1.9,
  // well past it.
  game.seconds(0.9);
  EXPECT_EQ(current<StoryMenuState>(), menu.get()) << "the confirm takes a second";
  game.seconds(1);
  ASSERT_NE(current<PlayState>(), nullptr);
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_FALSE(PlayState::chartingMode) << "a week is played for its scores";
  EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Lantern Steps", "Copper Tide"}));
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Lantern Steps");
  EXPECT_EQ(PlayState::storyDifficulty, 0);
  EXPECT_EQ(PlayState::campaignScore, 0);
  EXPECT_EQ(PlayState::campaignMisses, 0);
  // Passes both when the music object is gone and when it exists but is not playing.
  EXPECT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing()) << "the menu music is stopped";
}

TEST_F(StoryMenuStateTest, ALockedWeekShowsItsLockHidesTheSelectorAndRefusesAccept) {
  struct Case {
    bool completed;
    bool locked;
  };
  for (const Case& c : std::vector<Case>{{false, true}, {true, false}}) {
    // A new map each round, so the completed tutorial of one case cannot unlock the week in
    // another.
    StoryMenuState::weekCompleted = platform::rt::Record::newMap();
    if (c.completed) completeTutorial();
    StoryMenuState::curWeek = 1;
    auto menu = open();
    EXPECT_EQ(menu->weekIsLocked(1), c.locked);
    EXPECT_FALSE(menu->weekIsLocked(0));
    EXPECT_EQ(menu->grpLocks->members.size(), c.locked ? 1u : 0u);
    // The lock exists as soon as the menu is built, but the selector's visibility and the title's
    // alpha are checked after an update has run.
    game.frame();
    EXPECT_EQ(menu->difficultySelectors->get_visible(), !c.locked);
    EXPECT_EQ(menu->grpWeekText->members[1]->alpha, c.locked ? 0.6 : 1);
    if (c.locked) {
      EXPECT_EQ(menu->grpLocks->members[0]->ID, 1);
      EXPECT_EQ(menu->grpLocks->members[0]->y, menu->grpWeekText->members[1]->y) << "the lock follows its title";
      // Sound requests add up over the test, so only the difference made by this one press is
      // compared.
      int cancels = soundRequests("cancelMenu");
      press({FlxKey::ENTER});
      EXPECT_EQ(soundRequests("cancelMenu"), cancels + 1);
      EXPECT_FALSE(menu->selectedWeek);
    }
  }
  // A week stored as not completed locks the next one too.
  StoryMenuState::weekCompleted->set("tutorial", Value(false));
  // The tutorial's entry is present here, so this shows that its value counts and not just its
  // presence.
  EXPECT_TRUE(open()->weekIsLocked(1));
}

TEST_F(StoryMenuStateTest, DifficultyListsAndTheKeptName) {
  completeTutorial();
  struct Case {
    const char* text;
    std::vector<std::string> list;
    int32_t hardIndex;  // where "Hard" chosen on the tutorial lands
  };
  const std::vector<std::string> defaults = {"Easy", "Normal", "Hard"};
  // Names are trimmed and keep the file's order, so "Hard" is at 1 in the first row. A list whose
  // first name is blank is dropped for the defaults, where "Hard" is at 2.
  for (const Case& c : std::vector<Case>{{" Easy , Hard ,Normal", {"Easy", "Hard", "Normal"}, 1},
                                         {",Hard", defaults, 2},
                                         {"", defaults, 2},
                                         {"Hard, Insane", {"Hard", "Insane"}, 0},
                                         {"Easy ,Hard", {"Easy", "Hard"}, 1}}) {
    // Rewritten before the menu is made, so each round's menu is built from this row's text.
    folder.writeWeek("week1", "[\"Lantern Steps\", \"dad\"]",
                     std::string(", \"startUnlocked\": true, \"difficulties\": \"") + c.text + "\"");
    StoryMenuState::curWeek = 0;
    // Cleared so that the name kept from the round before cannot choose the starting difficulty;
    // the menu then begins on Normal and RIGHT reaches Hard.
    StoryMenuState::lastDifficultyName = "";
    auto menu = open();
    press({FlxKey::RIGHT});
    ASSERT_EQ(StoryMenuState::lastDifficultyName, "Hard");
    // Moving to week 1 loads its own list and looks the kept name up in it. The position is not
    // carried over: for "Hard, Insane" index 2 on the tutorial becomes 0.
    press({FlxKey::DOWN});
    EXPECT_EQ(CoolUtil::difficulties, c.list) << c.text;
    EXPECT_EQ(menu->curDifficulty, c.hardIndex) << c.text;
    EXPECT_EQ(StoryMenuState::lastDifficultyName, "Hard") << c.text;
  }
}

TEST_F(StoryMenuStateTest, WeeksWrapAndTheShownTitleSettlesAt480) {
  completeTutorial();
  auto menu = open();
  // There are two weeks, so UP from 0 wraps to 1 and DOWN from 1 wraps back to 0.
  press({FlxKey::UP});
  EXPECT_EQ(StoryMenuState::curWeek, 1);
  press({FlxKey::DOWN});
  EXPECT_EQ(StoryMenuState::curWeek, 0);
  game.seconds(2);
  // Titles glide to their places, so two seconds pass before the check. The next week rests 120
  // below the shown one: 480 + 120 = 600.
  EXPECT_NEAR(menu->grpWeekText->members[0]->y, 480, 0.5);
  EXPECT_NEAR(menu->grpWeekText->members[1]->y, 600, 0.5);
  EXPECT_EQ(menu->txtWeekTitle->get_text(), "A STORY");
  EXPECT_EQ(menu->txtTracklist->get_text(), "TUTORIAL\n");
  press({FlxKey::DOWN});
  EXPECT_EQ(menu->txtTracklist->get_text(), "LANTERN STEPS\nCOPPER TIDE\n");
  // PlayState's week follows the selection at once, before anything is confirmed.
  EXPECT_EQ(PlayState::storyWeek, 1);
}

TEST_F(StoryMenuStateTest, TheWeekScoreHalvesItsDistanceAt60FpsAndSnapsBelow10) {
  auto menu = open();
  game.frame();
  EXPECT_EQ(menu->scoreText->get_text(), "WEEK SCORE:0");
  menu->intendedScore = 1000;
  menu->lerpScore = 0;
  // update() is called directly for an exact sixtieth of a second. Half the distance goes each
  // time: 0 to 500, then 500 to 750.
  menu->update(1.0 / 60);
  EXPECT_EQ(menu->lerpScore, 500);
  menu->update(1.0 / 60);
  EXPECT_EQ(menu->lerpScore, 750);
  // Halfway from 991 to 1000 is 995.5, cut to 995. That leaves 5, which is below 10, so the score
  // jumps to 1000.
  menu->lerpScore = 991;
  menu->update(1.0 / 60);
  EXPECT_EQ(menu->lerpScore, 1000) << "995 is less than 10 away";
  EXPECT_EQ(menu->scoreText->get_text(), "WEEK SCORE:1000");
}

TEST_F(StoryMenuStateTest, ConfirmingTwiceStartsOnce) {
  auto menu = open();
  int confirms = soundRequests("confirmMenu");
  press({FlxKey::ENTER});
  press({FlxKey::ENTER});
  // Goes past the key handling, so the refusal of a second start has to come from selectWeek()
  // itself.
  menu->selectWeek();  // even when asked directly again
  EXPECT_EQ(soundRequests("confirmMenu"), confirms + 1);
  game.seconds(2);
  EXPECT_NE(current<PlayState>(), nullptr);
}

TEST_F(StoryMenuStateTest, ResetOpensTheWeekDialogAndClosingRefreshesTheScore) {
  // Saved before the menu opens, because the menu reads the score of its selected week and
  // difficulty then. Difficulty 1 is Normal, where it starts.
  Highscore::saveWeekScore("tutorial", 500, 1);
  auto menu = open();
  EXPECT_EQ(menu->intendedScore, 500);
  press({FlxKey::R});
  // The sub-state comes back as its base type. The cast gives null for any other dialog, and the
  // assertion then stops the test before the pointer is used.
  auto dialog = Ref<ResetScoreSubState>(dynamic_cast<ResetScoreSubState*>(menu->get_subState().get()));
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(menu->persistentUpdate);
  EXPECT_EQ(dialog->week, 0);
  EXPECT_EQ(dialog->difficulty, 1);
  EXPECT_EQ(dialog->song, "");
  EXPECT_FALSE(dialog->icon);
  // RIGHT moves off the answer the dialog opens on, and ENTER then confirms the reset.
  press({FlxKey::RIGHT});
  press({FlxKey::ENTER});
  EXPECT_FALSE(menu->get_subState());
  EXPECT_TRUE(menu->persistentUpdate);
  // Both the stored score and the one on the menu must be 0; a menu that did not refresh on
  // closing would still aim for 500.
  EXPECT_EQ(Highscore::getWeekScore("tutorial", 1), 0);
  EXPECT_EQ(menu->intendedScore, 0);
}

TEST_F(StoryMenuStateTest, BadWeeksAreRefusedWithCancelAndNeverStarted) {
  struct Case {
    const char* name;
    std::function<void(menutest::MenuFolder&)> spoil;
  };
  for (const Case& c : std::vector<Case>{
           {"missing chart",
            [](menutest::MenuFolder& f) { std::filesystem::remove(f.assets + "/data/tutorial/tutorial.json"); }},
           {"no songs", [](menutest::MenuFolder& f) { f.writeWeek("tutorial", "", ", \"startUnlocked\": true"); }},
           {"no weeks",
            [](menutest::MenuFolder& f) {
              gametest::writeFile(f.assets + "/weeks/weekList.txt", "");
              std::filesystem::remove(f.assets + "/weeks/tutorial.json");
              std::filesystem::remove(f.assets + "/weeks/week1.json");
            }}}) {
    // The damage adds up, since the folder is not restored between cases: the last case deletes
    // the tutorial file that the second one rewrote.
    c.spoil(folder);
    auto menu = open();
    int cancels = soundRequests("cancelMenu");
    press({FlxKey::ENTER});
    EXPECT_EQ(soundRequests("cancelMenu"), cancels + 1) << c.name;
    // With no weeks at all, each arrow key has to cope with an empty list.
    for (int32_t key : {FlxKey::DOWN, FlxKey::UP, FlxKey::LEFT, FlxKey::RIGHT}) press({key});
    // Longer than the one-second confirm, so a start that had been wrongly accepted would have
    // left the menu by now.
    game.seconds(1.5);
    EXPECT_EQ(current<StoryMenuState>(), menu.get()) << c.name;
    EXPECT_FALSE(menu->selectedWeek) << c.name;
  }
}

TEST_F(StoryMenuStateTest, AnIndexLeftOutsideAOneEntryListIsMendedBeforeTheStart) {
  folder.writeWeek("tutorial", "[\"Tutorial\", \"gf\"]", ", \"startUnlocked\": true, \"difficulties\": \"Erect\"");
  // The week's only difficulty needs its own chart, or the start would be refused for a missing
  // file instead of testing the index.
  folder.writeCharts("Tutorial", {"-erect"});
  auto menu = open();
  EXPECT_EQ(menu->curDifficulty, 1) << "the default's position, past the one entry";
  press({FlxKey::ENTER});
  EXPECT_TRUE(menu->selectedWeek);
  // Index 1 does not exist in a list of one, so accepting moves it to 0 before the chart is
  // chosen.
  EXPECT_EQ(PlayState::storyDifficulty, 0);
  EXPECT_EQ(StoryMenuState::lastDifficultyName, "Erect");
}
