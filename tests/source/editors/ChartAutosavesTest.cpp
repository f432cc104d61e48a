// The chart editor's recoveries: one per chart, kept through a kill while
// other charts (a new blank one included) are edited after it, listed by
// Load Autosave to load or dismiss, dropped when their chart is saved, and
// kept within their bound (oldest first, each dropped one traced).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayState.h"
#include "Song.h"
#include "editors/AutosavePicker.h"
#include "editors/ChartAutosaves.h"
#include "editors/ChartingState.h"
#include "editors/LeavePrompt.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/storage/SharedObject.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "source/GameTestSupport.h"
#include "source/editors/ChartingStateTestSupport.h"

using editors::AutosavePicker;
using editors::ChartAutosaves;
using editors::ChartingState;
using platform::rt::Value;

namespace chart_autosaves_test {

class ChartAutosavesTest : public chart_editor_test::ChartEditorTest {
 protected:
  // A chart of its own name (the fixture's chart, renamed).
  static std::string chartNamed(const std::string& song) {
    std::string text = chart_editor_test::kChart;
    text.replace(text.find("Milk Tea"), 8, song);
    return text;
  }
  // What the slot holds on disk once its writing thread is done.
  std::vector<ChartAutosaves::Entry> onDisk() {
    auto& store = *flixel::FlxG::save->_sharedObject;
    store.waitForBackground();
    return ChartAutosaves::list(
        platform::storage::SharedObject::decode(platform::rt::FileSystem::getContent(store.get_filePath())));
  }
  static std::vector<std::string> songsOf(const std::vector<ChartAutosaves::Entry>& entries) {
    std::vector<std::string> songs;
    for (const auto& e : entries) songs.push_back(e.song);
    std::sort(songs.begin(), songs.end());
    return songs;
  }
  // The game killed: what is in memory goes, the slot is read again from disk.
  void kill() {
    flixel::FlxG::save->_sharedObject->waitForBackground();
    forgetTheRun();
    flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("charting-test", std::string("drumvale-tests"));
  }
  // One note placed, then the time the editor takes to write it.
  void editAndWait(const platform::rt::Ref<ChartingState>& editor, double time) {
    editor->addNote(time, 3, 0);
    game.seconds(ChartingState::AUTOSAVE_INTERVAL + 1);
  }
};

}  // namespace chart_autosaves_test

using chart_autosaves_test::ChartAutosavesTest;

// The modder's night: charts edited one after another, the game killed in
// between, and a new blank chart edited after: every chart keeps its own.
TEST_F(ChartAutosavesTest, EachChartKeepsItsOwnRecoveryThroughAKill) {
  const struct Case {
    const char* name;
    std::vector<const char*> beforeKill;  // charts edited (by name) before the kill
    bool blankAfter;                      // a new blank chart edited after it
    std::vector<std::string> kept;
  } cases[] = {
      {"one chart, a kill, a blank one", {"Alpha"}, true, {"Alpha", "Test"}},
      {"two charts, a kill, a blank one", {"Alpha", "Beta"}, true, {"Alpha", "Beta", "Test"}},
      {"two blank charts across a kill", {""}, true, {"Test", "Test"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flixel::FlxG::save->erase();
    forgetTheRun();
    for (const char* song : c.beforeKill) {
      auto editor = open(*song ? chartNamed(song) : std::string());
      editAndWait(editor, 250);
    }
    kill();
    if (c.blankAfter) {
      auto blank = open("");
      EXPECT_NE(flixel::addons::ui::FileDialogNotice::instance()->get_shownText().find("kept (the newest: "),
                std::string::npos)
          << "the first opening of the run says what is kept";
      editAndWait(blank, 400);
    }
    EXPECT_EQ(songsOf(onDisk()), c.kept);
  }
}

// Reopening the editor on the chart it edits (after a test play) writes on
// into the same recovery; another chart gets one of its own.
TEST_F(ChartAutosavesTest, TheSameChartWritesOnIntoItsRecovery) {
  auto editor = open();
  editAndWait(editor, 250);
  ASSERT_EQ(onDisk().size(), 1u);
  const std::string id = onDisk().front().id;
  auto again = game.show(platform::rt::make<ChartingState>());  // PlayState::SONG is the same record
  editAndWait(again, 500);
  ASSERT_EQ(onDisk().size(), 1u);
  EXPECT_EQ(onDisk().front().id, id);
  EXPECT_EQ(onDisk().front().chart, again->autosaveText());
  auto other = open(chartNamed("Beta"));
  editAndWait(other, 250);
  EXPECT_EQ(songsOf(onDisk()), (std::vector<std::string>{"Beta", "Milk Tea"}));
  const auto entry = onDisk().front();
  EXPECT_EQ(entry.song, "Beta") << "newest first";
  EXPECT_EQ(entry.difficulty, "Normal");
  EXPECT_NE(ChartAutosaves::describe(entry).find("Beta (Normal), "), std::string::npos) << ChartAutosaves::describe(entry);
}

// Load Autosave lists what exists; a row loads (the editor then writes on
// into it) or is dismissed; with nothing kept it says so.
TEST_F(ChartAutosavesTest, LoadAutosaveListsTheRecoveriesToLoadOrDismiss) {
  auto empty = open("");
  EXPECT_FALSE(empty->loadAutosave());
  EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), "No chart autosave is kept");
  for (const char* song : {"Alpha", "Beta", "Gamma"}) editAndWait(open(chartNamed(song)), 250);

  auto editor = open(chartNamed("Delta"));
  ASSERT_TRUE(editor->loadAutosave());
  game.frame();
  AutosavePicker* picker = AutosavePicker::get_open();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->get_rowTexts().size(), 3u);
  EXPECT_EQ(picker->get_rowTexts()[0].rfind("Gamma (Normal), ", 0), 0u) << "newest first";
  picker->dismissRow(1);  // Beta
  game.frame();
  EXPECT_EQ(songsOf(ChartAutosaves::list(flixel::FlxG::save->data)), (std::vector<std::string>{"Alpha", "Gamma"}));
  const std::string alpha = ChartAutosaves::list(flixel::FlxG::save->data).back().id;
  AutosavePicker::get_open()->loadRow(1);
  game.seconds(2);  // the editor fades out and opens again on the chart
  EXPECT_EQ(AutosavePicker::get_open(), nullptr);
  EXPECT_EQ(editors::LeavePrompt::get_open(), nullptr) << "Delta held no edit";
  auto loaded = flixel::FlxG::get_state().cast<ChartingState>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->_song.get("song").toString(), "Alpha");
  EXPECT_EQ(ChartingState::autosaveId, alpha) << "the loaded chart writes on into its recovery";
  EXPECT_TRUE(std::any_of(gametest::traces().begin(), gametest::traces().end(), [](const std::string& line) {
    return line.rfind("Loaded the autosave of Alpha (Normal), ", 0) == 0;
  }));
  editAndWait(loaded, 900);
  EXPECT_EQ(ChartAutosaves::list(flixel::FlxG::save->data).size(), 2u) << "no third recovery";
}

// Saving a chart to its file drops its recovery, and only its own.
TEST_F(ChartAutosavesTest, SavingAChartDropsItsRecovery) {
  editAndWait(open(chartNamed("Alpha")), 250);
  auto editor = open();
  editAndWait(editor, 250);
  ASSERT_EQ(onDisk().size(), 2u);
  dialog->choose(folder.root + "/milk-tea.json");
  editor->saveLevel();
  EXPECT_EQ(songsOf(onDisk()), (std::vector<std::string>{"Alpha"}));
  game.seconds(ChartingState::AUTOSAVE_INTERVAL + 1);
  EXPECT_EQ(onDisk().size(), 1u) << "the saved chart is not written back until it changes";
}

// Together the recoveries stay within their bound: the oldest go first,
// each with a trace line; a chart too large alone is not kept, and said.
TEST_F(ChartAutosavesTest, TheRecoveriesStayWithinTheirBound) {
  auto editor = open();
  const size_t one = editor->autosaveText().size();
  ChartAutosaves::maxBytes = one * 5;  // room for a few recoveries and the latest text
  gametest::traces().clear();
  for (const char* song : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) editAndWait(open(chartNamed(song)), 250);
  const auto kept = onDisk();
  EXPECT_LE(ChartAutosaves::bytesUsed(flixel::FlxG::save->data), ChartAutosaves::maxBytes);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front().song, "Epsilon") << "the newest stays";
  const bool alphaKept = std::any_of(kept.begin(), kept.end(), [](const auto& e) { return e.song == "Alpha"; });
  EXPECT_FALSE(alphaKept) << "the oldest went first";
  EXPECT_TRUE(std::any_of(gametest::traces().begin(), gametest::traces().end(), [](const std::string& line) {
    return line.rfind("The chart autosave of Alpha", 0) == 0 && line.find("the oldest go first") != std::string::npos;
  }));

  ChartAutosaves::maxBytes = one;  // not even one chart fits twice
  auto big = open(chartNamed("Zeta"));
  big->addNote(250.0, 3, 0);
  EXPECT_FALSE(big->autosaveSong());
  EXPECT_NE(big->lastFileMessage.find("too large for the autosave"), std::string::npos) << big->lastFileMessage;
}

// An earlier build's one autosave becomes a recovery like the others, and
// dismissing a recovery takes the latest text with it.
TEST_F(ChartAutosavesTest, AnEarlierBuildsAutosaveIsKeptAsARecovery) {
  auto& data = flixel::FlxG::save->data;
  data->set(ChartAutosaves::LATEST_FIELD, Value(std::string("{\"song\":{\"song\":\"Old Work\",\"notes\":[]}}")));
  auto editor = open();
  editAndWait(editor, 250);
  const auto kept = ChartAutosaves::list(data);
  ASSERT_EQ(songsOf(kept), (std::vector<std::string>{"Milk Tea", "Old Work"}));
  EXPECT_EQ(ChartAutosaves::describe(kept.back()), "Old Work, an earlier run");
  EXPECT_TRUE(ChartAutosaves::remove(data, kept.front().id));
  EXPECT_FALSE(data->has(ChartAutosaves::LATEST_FIELD)) << "it would come back as a recovery";
  EXPECT_EQ(ChartAutosaves::list(data).size(), 1u);
  EXPECT_FALSE(ChartAutosaves::remove(data, "no-such-id"));
}
