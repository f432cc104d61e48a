// Free play over the fixture weeks: the keyboard road into song play with
// the chosen chart, the difficulty lists, the personal-best line, the
// selection and its restore, the preview, the reset dialog's refresh, and
// the bad inputs (a missing chart, an empty list).
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerConsole.h"
#include "CoolUtil.h"
#include "FreeplayState.h"
#include "editors/ChartingState.h"
#include "editors/MasterEditorMenu.h"
#include "MainMenuState.h"
#include "Highscore.h"
#include "MenuTestSupport.h"
#include "PlayState.h"
#include "ResetScoreSubState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/display/TextField.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Fixture for driving the free-play menu: open() shows a new FreeplayState, and a test then sends
// keys or calls the menu directly and reads its fields back. The selected row, the last difficulty
// name, the preview vocals and the PlayState values are statics, so they outlive a menu object.
// That lets a test choose the row before open() or look for it again after a second one.
class FreeplayStateTest : public menutest::MenuTest {
 protected:
  Ref<FreeplayState> open() { return show(make<FreeplayState>()); }
  // Reads the row from the static curSelected, so the list must not be empty and the row must lie
  // within this menu's songs.
  std::string selectedSong(const Ref<FreeplayState>& menu) const {
    return menu->songs[static_cast<size_t>(FreeplayState::curSelected)]->songName;
  }
};

}  // namespace

TEST_F(FreeplayStateTest, DownRightEnterReachesSongPlayWithTheChosenChart) {
  PlayState::isStoryMode = true;  // left over from a story week
  auto menu = open();
  // Opening the menu is enough to clear the flag, before a song is chosen.
  EXPECT_FALSE(PlayState::isStoryMode);
  ASSERT_EQ(menu->songs.size(), 3u);
  EXPECT_EQ(menu->songs[1]->songName, "Lantern Steps");
  EXPECT_EQ(menu->songs[1]->week, 1);
  EXPECT_EQ(menu->iconArray.size(), 3u);

  // From row 0 and Normal (1), one step down gives row 1 and one step right gives Hard (2).
  press({FlxKey::DOWN});
  press({FlxKey::RIGHT});
  EXPECT_EQ(FreeplayState::curSelected, 1);
  EXPECT_EQ(menu->curDifficulty, 2);
  EXPECT_EQ(menu->diffText->get_text(), "< HARD >");
  press({FlxKey::ENTER});
  game.seconds(1);
  ASSERT_NE(current<PlayState>(), nullptr) << "after the fade";
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Lantern Steps");
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::storyWeek, 1);
  // countTraces compares whole lines, so a longer line that merely contains the key would not
  // count.
  EXPECT_EQ(gametest::countTraces("lantern-steps-hard"), 1) << "the chart key is traced";
  EXPECT_EQ(gametest::countTraces("CURRENT WEEK: week1"), 1);
}

// Seven opens the chart editor from a song and marks its songs as charts
// being edited; a song chosen in free play afterwards is played for its
// score again: it is saved and the end comes back to free play.
TEST_F(FreeplayStateTest, AVisitToTheChartEditorLeavesLaterSongsScored) {
  // Frames until the screen's fades are over and it takes keys.
  auto settle = [this] {
    game.seconds(0.5);
    for (int i = 0; i < 300 && FlxG::get_state()->get_subState(); ++i) game.frame();
  };
  // Used at the end of the trip, when Enter on the main menu opens the row this static names.
  MainMenuState::curSelected = 0;  // "freeplay"
  open();
  press({FlxKey::ENTER});
  settle();
  ASSERT_NE(current<PlayState>(), nullptr);
  press({FlxKey::SEVEN});
  settle();
  ASSERT_NE(current<editors::ChartingState>(), nullptr) << "seven opens the chart editor";
  EXPECT_TRUE(PlayState::chartingMode);
  press({FlxKey::BACKSPACE});
  settle();
  ASSERT_NE(current<editors::MasterEditorMenu>(), nullptr) << "backspace leaves for the editors menu";
  press({FlxKey::ESCAPE});
  settle();
  ASSERT_NE(current<MainMenuState>(), nullptr) << "escape leaves for the main menu";
  press({FlxKey::ENTER});
  game.seconds(1.5);  // the chosen item's flicker
  settle();
  ASSERT_NE(current<FreeplayState>(), nullptr) << "the main menu's first item";
  // The name is taken before Enter, while the current state is still the menu that holds the song
  // list.
  const std::string song = selectedSong(FlxG::get_state().cast<FreeplayState>());
  press({FlxKey::ENTER});
  settle();
  Ref<PlayState> play = FlxG::get_state().cast<PlayState>();
  ASSERT_TRUE(play);
  EXPECT_FALSE(PlayState::chartingMode) << "a song started from free play";
  play->songScore = 350;  // as if the player had hit one note
  // Waits for the song to end by itself, for at most 1000 frames; the assertion below tells a real
  // end from a wait that ran out.
  for (int i = 0; i < 1000 && !play->endingSong; ++i) game.frame();
  ASSERT_TRUE(play->endingSong);
  settle();
  EXPECT_EQ(Highscore::getScore(song, PlayState::storyDifficulty), 350);
  EXPECT_NE(current<FreeplayState>(), nullptr) << "the end goes back to free play";
}

// Names are trimmed and blank ones dropped, so "Easy,, ,Hard" gives Easy and Hard. A blank first
// name is different: " ,Hard" falls back to the three defaults instead of giving Hard alone.
TEST_F(FreeplayStateTest, DifficultyListsOfTheWeekText) {
  struct Case {
    const char* text;
    std::vector<std::string> list;
  };
  const std::vector<std::string> defaults = {"Easy", "Normal", "Hard"};
  for (const Case& c : std::vector<Case>{{"Easy, Medium ,Expert", {"Easy", "Medium", "Expert"}},
                                         {" ,Hard", defaults},
                                         {",Hard", defaults},
                                         {"", defaults},
                                         {"   ", defaults},
                                         {"Easy ,Hard", {"Easy", "Hard"}},
                                         {"Easy,, ,Hard", {"Easy", "Hard"}},
                                         {" Easy , Hard ,Normal", {"Easy", "Hard", "Normal"}},
                                         {"Erect", {"Erect"}}}) {
    folder.writeWeek("week1", "[\"Lantern Steps\", \"dad\"]", std::string(", \"difficulties\": \"") + c.text + "\"");
    // Row 1 is the song of week1, so opening the menu there puts that week's list in force.
    FreeplayState::curSelected = 1;
    open();
    EXPECT_EQ(CoolUtil::difficulties, c.list) << "\"" << c.text << "\"";
  }
  // No text at all gives an empty list from this function, while an empty text ends as the
  // defaults once the menu has opened.
  EXPECT_TRUE(CoolUtil::difficultiesFromText(std::nullopt).empty());
}

// The difficulty is carried over by name, not by position. Hard is 2 in the first week's default
// list, becomes 1 under "Easy, Hard" and 0 under "Hard". Where the new list lacks the name, as
// with "Erect", the position and the remembered name both change to what the list offers.
TEST_F(FreeplayStateTest, TheChosenDifficultyNameIsKeptAcrossWeeks) {
  struct Case {
    const char* difficulties;
    int32_t index;  // after the move
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{"Hard", 0, "Hard"},
                                         {"Easy, Hard", 1, "Hard"},
                                         {"Erect", 0, "Erect"},
                                         {"", 2, "Hard"}}) {
    folder.writeWeek("week1", "[\"Lantern Steps\", \"dad\"]", std::string(", \"difficulties\": \"") + c.difficulties +
                                                                 "\"");
    folder.writeCharts("Lantern Steps", {"", "-hard", "-erect"});
    FreeplayState::curSelected = 0;
    // Set again for each case, because the "Erect" case leaves its own name in the static and the
    // next case would start from that.
    FreeplayState::lastDifficultyName = "Hard";
    auto menu = open();
    EXPECT_EQ(menu->curDifficulty, 2);
    press({FlxKey::DOWN});
    EXPECT_EQ(menu->curDifficulty, c.index) << c.difficulties;
    EXPECT_EQ(FreeplayState::lastDifficultyName, c.name) << c.difficulties;
    EXPECT_EQ(PlayState::storyDifficulty, c.index);
  }
}

// changeSelection alone does not bring the position into the new list: Normal is missing from the
// one-name list, so curDifficulty stays 1 where 0 is the last valid index. changeDiff() brings it
// to 0 and records the name, so it has to run before the position is used to index the list.
TEST_F(FreeplayStateTest, AnOnlyErectWeekPointsPastItsListUntilTheDifficultyIsRefreshed) {
  folder.writeWeek("week1", "[\"Lantern Steps\", \"dad\"]", ", \"difficulties\": \"Erect\"");
  FreeplayState::lastDifficultyName = "Normal";
  auto menu = open();
  menu->changeSelection(1, false);
  EXPECT_EQ(menu->curDifficulty, 1) << "the default's position, outside the list";
  menu->changeDiff();
  EXPECT_EQ(menu->curDifficulty, 0);
  EXPECT_EQ(FreeplayState::lastDifficultyName, "Erect");
}

TEST_F(FreeplayStateTest, TheStoredBestIsReadWithTheSelectedWeeksOwnList) {
  testsupport::PlayerConsole console;
  folder.writeWeek("week1", "[\"Lantern Steps\", \"dad\"]", ", \"difficulties\": \"Easy, Hard\"");
  // A score is filed by the name found at the position, so the list must be set before saving.
  // Position 1 is Hard here, but Normal in the default list.
  CoolUtil::difficulties = {"Easy", "Hard"};
  Highscore::saveScore("Lantern Steps", 4321, 1, 0.5);  // stored as "lantern-steps-hard"
  CoolUtil::difficulties.clear();  // a fresh start: no list in force yet
  FreeplayState::curSelected = 1;
  FreeplayState::lastDifficultyName = "Hard";
  auto menu = open();
  EXPECT_EQ(menu->curDifficulty, 1);
  // This fails if the score is read before the week's list is in force, since position 1 would
  // then not lead to the hard chart's key.
  EXPECT_EQ(menu->intendedScore, 4321) << "the week's own list names the chart";
  for (const std::string& line : gametest::traces())
    EXPECT_EQ(line.find("is not in the difficulty list"), std::string::npos) << line;
}

TEST_F(FreeplayStateTest, ThePersonalBestLine) {
  struct Case {
    int32_t score;
    double rating;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{0, 1, "PERSONAL BEST: 0 (100.00%)"},
                                         {0, 0, "PERSONAL BEST: 0 (0.00%)"},
                                         {12, 0.9534, "PERSONAL BEST: 12 (95.34%)"},
                                         {950, 0.953, "PERSONAL BEST: 950 (95.30%)"},
                                         {7, 0.5, "PERSONAL BEST: 7 (50.00%)"}})
    EXPECT_EQ(FreeplayState::scoreLine(c.score, c.rating), c.line) << c.rating;
}

TEST_F(FreeplayStateTest, TheShownBestCountsUpAndSnapsAndCountsDownAfterAReset) {
  Highscore::saveScore("Tutorial", 950, 1, 0.953);
  auto menu = open();
  EXPECT_EQ(menu->intendedScore, 950);
  // A single frame must leave the shown score strictly between 0 and 950, which proves that it
  // counts up and does not jump.
  game.frames(1);
  EXPECT_GT(menu->lerpScore, 0);
  EXPECT_LT(menu->lerpScore, 950);
  game.seconds(1);
  EXPECT_EQ(menu->lerpScore, 950);
  EXPECT_EQ(menu->scoreText->get_text(), "PERSONAL BEST: 950 (95.30%)");

  // Snapping: within 10 the shown score jumps to the stored one.
  menu->intendedScore = 958;
  // The gap is 958 - 950 = 8, so one frame is enough to close it.
  game.frames(1);
  EXPECT_EQ(menu->lerpScore, 958);

  press({FlxKey::R});
  auto dialog = Ref<ResetScoreSubState>(dynamic_cast<ResetScoreSubState*>(menu->get_subState().get()));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->song, "Tutorial");
  EXPECT_EQ(dialog->difficulty, 1);
  // Left moves to the answer that confirms the reset, and Enter carries it out and closes the
  // dialog.
  press({FlxKey::LEFT});
  press({FlxKey::ENTER});
  EXPECT_FALSE(menu->get_subState());
  EXPECT_EQ(Highscore::getScore("Tutorial", 1), 0);
  EXPECT_EQ(menu->intendedScore, 0) << "re-read when the dialog closed";
  game.seconds(1);
  EXPECT_EQ(menu->lerpScore, 0);
  EXPECT_EQ(menu->scoreText->get_text(), "PERSONAL BEST: 0 (0.00%)");
}

// Shift makes a step of three rows. A step past either end lands on the opposite end row and drops
// the remainder: with six rows, 1 - 3 gives 5 and not 4, and 4 + 3 gives 0 and not 1.
TEST_F(FreeplayStateTest, SelectionStepsWrapWithoutCarryAndHoldingDoesNotRepeat) {
  for (int i = 0; i < 3; ++i) folder.writeCharts("Song " + std::to_string(i));
  folder.writeWeek("week1",
                   "[\"Lantern Steps\", \"dad\"], [\"Copper Tide\", \"dad\"], [\"Song 0\", \"dad\"], "
                   "[\"Song 1\", \"dad\"], [\"Song 2\", \"dad\"]",
                   ", \"startUnlocked\": true");
  auto menu = open();
  // Tutorial and the five songs now in week1.
  ASSERT_EQ(menu->songs.size(), 6u);
  struct Case {
    int32_t from;
    std::vector<int32_t> keys;
    int32_t to;
  };
  for (const Case& c : std::vector<Case>{{1, {FlxKey::SHIFT, FlxKey::UP}, 5},
                                         {0, {FlxKey::SHIFT, FlxKey::DOWN}, 3},
                                         {4, {FlxKey::SHIFT, FlxKey::DOWN}, 0},
                                         {0, {FlxKey::UP}, 5},
                                         {5, {FlxKey::DOWN}, 0}}) {
    FreeplayState::curSelected = c.from;
    // A move of 0 applies the row just written to the static, so that rows and icons agree with it
    // before a key goes down.
    menu->changeSelection(0, false);
    // The keys go down in the listed order, so Shift is already held when the arrow arrives. They
    // stay down for ten frames, in which a repeat would carry the selection past the expected row.
    for (int32_t k : c.keys) game.key(true, k);
    game.frames(10);  // held
    for (int32_t k : c.keys) game.key(false, k);
    game.frame();
    EXPECT_EQ(FreeplayState::curSelected, c.to) << c.from;
    int k = 0;
    for (auto& row : menu->grpSongs->members) {
      // targetY is the row's distance from the selection: with row 5 chosen, row 0 has -5 and row
      // 5 has 0.
      EXPECT_EQ(row->targetY, k - c.to);
      EXPECT_EQ(row->alpha, k == c.to ? 1 : 0.6);
      EXPECT_EQ(menu->iconArray[static_cast<size_t>(k)]->alpha, k == c.to ? 1 : 0.6);
      ++k;
    }
  }
}

// The second open() makes a new menu object, so the row and the difficulty can come back only
// through the statics.
TEST_F(FreeplayStateTest, ReturningRestoresTheRowAndTheDifficultyName) {
  auto menu = open();
  press({FlxKey::DOWN});
  press({FlxKey::DOWN});
  press({FlxKey::LEFT});
  EXPECT_EQ(FreeplayState::lastDifficultyName, "Easy");
  menu = open();
  EXPECT_EQ(selectedSong(menu), "Copper Tide");
  EXPECT_EQ(menu->curDifficulty, 0);
  EXPECT_EQ(menu->diffText->get_text(), "< EASY >");
  // The cast is needed because the colour is held as a signed 32-bit number, and this value has
  // its top bit set.
  EXPECT_EQ(menu->bg->get_color(), static_cast<int32_t>(0xFF9271FDu)) << "a row without a colour";

  // Fewer songs than the row: back to the first.
  FreeplayState::curSelected = 40;
  menu = open();
  EXPECT_EQ(FreeplayState::curSelected, 0);
  EXPECT_EQ(menu->intendedColor, static_cast<int32_t>(0xFFD8433Eu));
}

TEST_F(FreeplayStateTest, SpaceKeepsOnePreviewPerRowAndAnotherRowReplacesIt) {
  auto menu = open();
  press({FlxKey::SPACE});
  // instPlaying holds the row whose preview is running; it is -1 while there is none.
  EXPECT_EQ(menu->instPlaying, 0);
  // Holding a reference keeps the first sound alive, so a later sound cannot take its address and
  // pass for the same one.
  Ref<flixel::system::FlxSound> first = FreeplayState::vocals;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->persist);
  EXPECT_TRUE(first->looped);
  // A preview loads its chart into the same PlayState::SONG that song play uses, so it replaces
  // whatever was there.
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Tutorial");
  press({FlxKey::SPACE});
  EXPECT_EQ(FreeplayState::vocals, first) << "the same row keeps its preview";
  EXPECT_EQ(current<FreeplayState>(), menu.get()) << "Space is not accept here";
  press({FlxKey::DOWN});
  press({FlxKey::SPACE});
  EXPECT_EQ(menu->instPlaying, 1);
  EXPECT_NE(FreeplayState::vocals, first);
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Lantern Steps");
  FreeplayState::destroyFreeplayVocals();
  EXPECT_FALSE(FreeplayState::vocals);
  FreeplayState::destroyFreeplayVocals();  // twice is harmless
}

TEST_F(FreeplayStateTest, AMissingChartIsRefusedWithCancelOnAcceptAndOnSpace) {
  std::filesystem::remove(folder.assets + "/data/tutorial/tutorial-hard.json");
  auto menu = open();
  press({FlxKey::RIGHT});
  ASSERT_EQ(menu->curDifficulty, 2);
  // Counted after the Right press, so that the differences below come from Enter and Space alone.
  int cancels = soundRequests("cancelMenu");
  press({FlxKey::ENTER});
  EXPECT_EQ(soundRequests("cancelMenu"), cancels + 1);
  press({FlxKey::SPACE});
  EXPECT_EQ(soundRequests("cancelMenu"), cancels + 2);
  EXPECT_FALSE(FreeplayState::vocals);
  EXPECT_EQ(menu->instPlaying, -1);
  // The same second in which Enter reaches song play in the first test, so a start that is merely
  // slow would show up here.
  game.seconds(1);
  EXPECT_EQ(current<FreeplayState>(), menu.get()) << "the menu stays";
  // A chart that is not JSON is refused the same way.
  gametest::writeFile(folder.assets + "/data/tutorial/tutorial.json", "not a chart {");
  // Left goes from Hard back to Normal, whose chart has no suffix and was spoiled while the menu
  // was open. The refusal therefore depends on the file as it is when Enter is pressed.
  press({FlxKey::LEFT});
  press({FlxKey::ENTER});
  game.seconds(1);
  EXPECT_EQ(current<FreeplayState>(), menu.get());
}

// Free play says on its own line why a song did not start, with the file
// it looked for, whichever key asked; the line goes with a new choice.
TEST_F(FreeplayStateTest, AChartThatCannotBeReadIsSaidOnFreePlaysOwnLine) {
  // Two different failures are set up around Normal: Hard has no file, and Easy has one that is
  // not JSON.
  std::filesystem::remove(folder.assets + "/data/tutorial/tutorial-hard.json");
  gametest::writeFile(folder.assets + "/data/tutorial/tutorial-easy.json", "not a chart {");
  auto menu = open();
  ASSERT_TRUE(menu->chartNotice);
  EXPECT_FALSE(menu->chartNotice->get_visible());
  // Each case starts on Normal; difficultyKey moves to the bad chart, keys ask for it, and said is
  // the beginning of the expected line.
  const struct Case {
    const char* name;
    int32_t difficultyKey;
    std::vector<int32_t> keys;
    const char* said;
  } cases[] = {
      {"Enter on a missing chart", FlxKey::RIGHT, {FlxKey::ENTER},
       "HARD cannot be played: Could not find the chart file \"data/tutorial/tutorial-hard.json\" (looked in assets/)"},
      {"Shift+Enter on a missing chart", FlxKey::RIGHT, {FlxKey::SHIFT, FlxKey::ENTER},
       "HARD cannot be played: Could not find the chart file \"data/tutorial/tutorial-hard.json\" (looked in assets/)"},
      {"Space on a missing chart", FlxKey::RIGHT, {FlxKey::SPACE},
       "HARD cannot be played: Could not find the chart file \"data/tutorial/tutorial-hard.json\" (looked in assets/)"},
      {"Enter on a broken chart", FlxKey::LEFT, {FlxKey::ENTER},
       "EASY cannot be played: Could not read the chart file \"data/tutorial/tutorial-easy.json\": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Even a change by 0 counts as a new choice and hides the line. The loop then goes right to
    // Normal, from Hard by way of Easy, as the difficulties wrap.
    menu->changeDiff(0);
    while (menu->curDifficulty != 1) press({FlxKey::RIGHT});
    EXPECT_FALSE(menu->chartNotice->get_visible()) << "a new choice clears the line";
    press({c.difficultyKey});
    press(c.keys);
    EXPECT_EQ(current<FreeplayState>(), menu.get());
    EXPECT_TRUE(menu->chartNotice->get_visible());
    // rfind from position 0 is a test for a prefix. The broken chart needs it, because further
    // text may follow the colon.
    EXPECT_EQ(menu->chartNotice->get_text().rfind(c.said, 0), 0u) << menu->chartNotice->get_text();
    EXPECT_EQ(menu->chartNotice->get_textField()->get_numLines(), 1) << "one line over the footer";
  }
  game.seconds(FreeplayState::NOTICE_SECONDS + 0.5);
  EXPECT_FALSE(menu->chartNotice->get_visible()) << "gone after a while";
}

TEST_F(FreeplayStateTest, AnEmptyListShowsOneRowAndIgnoresEveryKey) {
  gametest::writeFile(folder.assets + "/weeks/weekList.txt", "");
  std::filesystem::remove(folder.assets + "/weeks/tutorial.json");
  std::filesystem::remove(folder.assets + "/weeks/week1.json");
  ASSERT_FALSE(FlxG::sound->music) << "entered with no music playing";
  auto menu = open();
  EXPECT_TRUE(menu->songs.empty());
  // The message is a row of grpSongs with no entry in songs, so a row on screen does not prove
  // that there is a song behind it. Code that goes from the selection to a song has to check for
  // the empty list first.
  ASSERT_EQ(menu->grpSongs->members.size(), 1u);
  EXPECT_EQ(menu->grpSongs->members[0]->text, FreeplayState::EMPTY_LIST_TEXT);
  for (int32_t key : {FlxKey::DOWN, FlxKey::RIGHT, FlxKey::SPACE, FlxKey::ENTER, FlxKey::R}) press({key});
  game.seconds(1);
  EXPECT_EQ(current<FreeplayState>(), menu.get());
  EXPECT_FALSE(menu->get_subState());
  EXPECT_FALSE(FreeplayState::vocals);
}

TEST_F(FreeplayStateTest, HiddenWeeksAreLeftOutAndLockedOnesListed) {
  folder.writeWeek("tutorial", "[\"Tutorial\", \"gf\"]", ", \"hideFreeplay\": true");
  auto menu = open();
  ASSERT_EQ(menu->songs.size(), 2u);
  EXPECT_EQ(menu->songs[0]->songName, "Lantern Steps");
  // The number counts listed weeks: the same song has week 1 in the first test, and 0 here with
  // the tutorial week hidden.
  EXPECT_EQ(menu->songs[0]->week, 0) << "the week's place in the free-play list";
}

TEST_F(FreeplayStateTest, ShiftAcceptOpensTheChartEditorOnTheSongsChart) {
  auto menu = open();
  const std::string song = menu->songs[0]->songName;
  // Shift is held down by itself around the Enter press and released afterwards, so Enter arrives
  // with the modifier already in place.
  game.key(true, FlxKey::SHIFT);
  press({FlxKey::ENTER});
  game.key(false, FlxKey::SHIFT);
  game.seconds(2);
  auto* editor = current<editors::ChartingState>();
  ASSERT_TRUE(editor);
  // Comparing the record pointers shows that the editor works on the very object in
  // PlayState::SONG and not on a copy, so edits are seen through both.
  EXPECT_EQ(editor->_song.asRecord().get(), PlayState::SONG.asRecord().get());
  EXPECT_EQ(editor->_song.get("song").toString(), song);
}
