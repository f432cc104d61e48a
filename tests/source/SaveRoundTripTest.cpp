// Settings, modifiers, bindings and scores survive a restart of the
// program: an earlier run (a forked child) changes and saves them, and this
// process reads them into fresh statics with the same values and kinds.
// A store that cannot be written is traced and loses nothing in memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "Highscore.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Record.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using gametest::SettingsSlots;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Runs `body` as an earlier run of the game: its memory is its own, only
// what it saved reaches this process.
bool earlierRun(const std::function<bool()>& body) {
  // Called before the fork and again after the child has ended, so that this process does not go
  // on with slots it held before the child wrote to them.
  SettingsSlots::forget();
  pid_t pid = fork();
  // The child is a copy of the whole test program, so it leaves by _exit, which skips exit
  // handlers and the flushing of copied stdio buffers. Only the exit status comes back: true
  // becomes 0, and an EXPECT failing inside body would not count here.
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  SettingsSlots::forget();
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// These statics outlive a single test, so they are put back before and after each one. A changed
// value found after loading must then have come from the store.
void freshStatics() {
  ClientPrefs::restoreDefaults();
  Highscore::reset();
  Achievements::reset();
}

class SaveRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshStatics();
    // The score keys end in a difficulty name, so an index needs this list: 2 gives the "hard" in
    // "two-words-hard".
    CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
  }
  void TearDown() override {
    freshStatics();
    CoolUtil::difficulties.clear();
  }
  gametest::SettingsSlots slots;
};

}  // namespace

TEST_F(SaveRoundTripTest, EverythingSavedComesBackAfterARestart) {
  ASSERT_TRUE(earlierRun([] {
    FlxG::save = platform::rt::make<flixel::util::FlxSave>();
    if (!FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH))) return false;
    ClientPrefs::downScroll = true;
    ClientPrefs::framerate = 144;
    ClientPrefs::healthBarAlpha = 0.5;
    // A whole number held as a real: the kind check below would catch a store that turned 8.0 into
    // an Int.
    ClientPrefs::safeFrames = 8.0;
    ClientPrefs::timeBarType = "Song Name";
    ClientPrefs::arrowHSV[1] = {10, -20, 30};
    ClientPrefs::comboOffset = {1, 2, 3, 4};
    ClientPrefs::imagesPersist = true;
    ClientPrefs::gameplaySettings->set("scrollspeed", Value(2.0));
    ClientPrefs::gameplaySettings->set("botplay", Value(true));
    ClientPrefs::keyBinds->set("note_left", Value(platform::rt::Array::of({Value(FlxKey::J), Value(-1)})));
    Highscore::saveScore("Two Words", 5000, 2, 0.95);
    Highscore::saveWeekScore("week1", 12000, 1);
    // Comes after the assignments, since a setting changed later would stay in the child's memory
    // and be lost with it.
    ClientPrefs::saveSettings();
    return true;
  }));

  // Binding comes before the loads, which read from the bound slots.
  SettingsSlots::bind();
  ClientPrefs::loadPrefs();
  Highscore::load();
  EXPECT_TRUE(ClientPrefs::downScroll);
  EXPECT_EQ(ClientPrefs::framerate, 144);
  EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 0.5);
  EXPECT_DOUBLE_EQ(ClientPrefs::safeFrames, 8.0);
  EXPECT_EQ(ClientPrefs::timeBarType, "Song Name");
  EXPECT_EQ(ClientPrefs::arrowHSV[1], (std::vector<int32_t>{10, -20, 30}));
  EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(ClientPrefs::imagesPersist) << "written only, never read back";
  EXPECT_EQ(ClientPrefs::keysOf("note_left"), (std::vector<int32_t>{FlxKey::J, -1}));
  // The child did not rebind note_down, so it keeps its default keys next to the changed
  // note_left.
  EXPECT_EQ(ClientPrefs::keysOf("note_down"), (std::vector<int32_t>{FlxKey::S, FlxKey::DOWN}));
  EXPECT_EQ(Highscore::getScore("Two Words", 2), 5000);
  EXPECT_DOUBLE_EQ(Highscore::getRating("Two Words", 2), 0.95);
  EXPECT_EQ(Highscore::getWeekScore("week1", 1), 12000);

  // The kinds as stored: ints apart from reals (8.0 stays a real), maps as maps.
  Ref<Record> data = SettingsSlots::data();
  EXPECT_TRUE(data->get("framerate").isInt());
  EXPECT_TRUE(data->get("safeFrames").isFloat());
  EXPECT_TRUE(data->get("healthBarAlpha").isFloat());
  EXPECT_TRUE(data->get("arrowHSV").asIArray()->read(1).asIArray()->read(0).isInt());
  Ref<Record> modifiers = data->get("gameplaySettings").asRecord();
  ASSERT_TRUE(modifiers);
  EXPECT_TRUE(modifiers->isMap);
  EXPECT_TRUE(modifiers->get("scrollspeed").isFloat());
  EXPECT_TRUE(ClientPrefs::gameplaySettings->get("scrollspeed").isFloat());
  EXPECT_DOUBLE_EQ(ClientPrefs::gameplaySettings->get("scrollspeed").asFloat(), 2.0);
  EXPECT_TRUE(ClientPrefs::gameplaySettings->get("botplay").asBool());
  EXPECT_TRUE(data->get("songScores").asRecord()->isMap);
  EXPECT_TRUE(data->get("songScores").asRecord()->get("two-words-hard").isInt());
  EXPECT_TRUE(data->get("songRating").asRecord()->get("two-words-hard").isFloat());
  EXPECT_TRUE(data->get("achievementsMap").asRecord()->isMap);
  // The key bindings lie in a slot of their own, apart from the settings and scores.
  Ref<Record> controls = SettingsSlots::controlsData()->get("customControls").asRecord();
  ASSERT_TRUE(controls);
  EXPECT_TRUE(controls->isMap);
  EXPECT_TRUE(controls->get("note_left").asIArray()->read(1).isInt());
}

TEST_F(SaveRoundTripTest, AStoreThatCannotBeWrittenIsTracedAndNothingIsLost) {
  // The save folder lies under a plain file: no folder can be made there.
  std::string blocker = slots.folder.root + "/blocker";
  gametest::writeFile(blocker, "a file");
  // Copied into a string because the setenv below may overwrite what getenv points to.
  std::string previous = std::getenv("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", (blocker + "/data").c_str(), 1);
  // Drops the slots bound under the old folder, so that the bind below goes by the new path.
  SettingsSlots::forget();
  gametest::TraceCapture capture;
  FlxG::save = platform::rt::make<flixel::util::FlxSave>();
  FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  ClientPrefs::framerate = 90;
  ClientPrefs::keyBinds->set("reset", Value(platform::rt::Array::of({Value(FlxKey::T), Value(-1)})));
  ClientPrefs::saveSettings();
  Highscore::saveScore("Lost", 10, 1, 0.5);
  // Loading after the failed save must not put the defaults back: 90 and T have to survive it.
  ClientPrefs::loadPrefs();
  EXPECT_FALSE(gametest::traces().empty()) << "the failed writes are traced";
  EXPECT_EQ(ClientPrefs::framerate, 90);
  EXPECT_EQ(ClientPrefs::keysOf("reset"), (std::vector<int32_t>{FlxKey::T, -1}));
  EXPECT_EQ(Highscore::getScore("Lost", 1), 10);
  // Lets go of the blocked slots before the path is restored, then binds again under the old
  // folder, so the fixture is torn down with its own store in place.
  SettingsSlots::forget();
  setenv("XDG_DATA_HOME", previous.c_str(), 1);
  SettingsSlots::bind();
}
