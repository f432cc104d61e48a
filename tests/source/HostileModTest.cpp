// What a mod the player did not write can do to song play, each case as the
// game meets it: scripts that recurse through the library, hoard memory,
// nest coroutines or search with a pattern that backtracks for years are
// stopped with a message while the song goes on; broken character and
// stage files fall back to the defaults; a chart cannot build more than its
// bounds; a script, week or pack file linked from outside the content
// folders is never read or run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Conductor.h"
#include "LuaTestSupport.h"
#include "ModMetadata.h"
#include "Song.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"

using platform::lua::LuaState;
using platform::rt::Ref;
using platform::rt::Value;
namespace fs = std::filesystem;

namespace {

// True when a single trace line holds both parts; parts found on two different lines do not count.
// An empty alsoPart is found in every line, so one argument is enough for a plain search.
bool traced(const std::string& part, const std::string& alsoPart = "") {
  for (const std::string& line : gametest::traces())
    if (line.find(part) != std::string::npos && line.find(alsoPart) != std::string::npos) return true;
  return false;
}

std::string allTraces() {
  std::string out;
  for (const std::string& line : gametest::traces()) out += line + "\n";
  return out;
}

// A chart of the fixture song with its own fields spliced in.
Value chartWith(const std::string& song, const std::string& fields, const std::string& notes = "") {
  // The fields are pasted in as raw JSON members with a comma after them, so they must not be
  // empty or end in a comma. The notes are comma-separated note arrays and may be empty.
  return platform::rt::Json::parse("{\"song\": \"" + song +
                                   "\", \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
                                   " \"player1\": \"bf\", \"stage\": \"nowhere\", " +
                                   fields + ", \"notes\": [{\"sectionNotes\": [" + notes +
                                   "], \"mustHitSection\": true, \"gfSection\": false}]}");
}

// Changes the shared limit for as long as the object lives. The old limits are copied in the
// initializer list, before the body overwrites perState, so the destructor puts back the real ones
// even when an ASSERT leaves the test early.
struct SmallMemory {
  explicit SmallMemory(size_t perState) : saved(LuaState::memoryLimits()) { LuaState::memoryLimits().perState = perState; }
  ~SmallMemory() { LuaState::memoryLimits() = saved; }
  LuaState::MemoryLimits saved;
};

// The chart limits are shared by the whole process and one test shrinks them, so they are saved
// before and restored after each test. A test calls playsOn once per case: it drops the scripts
// and traces of the song before, so a message found afterwards comes from this song.
class HostileModTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    GroovakLua::installAsLoader();
    savedLimits = PlayState::chartLimits();
  }
  void TearDown() override {
    PlayState::chartLimits() = savedLimits;
    luatest::LuaTest::TearDown();
  }
  // Song play of `song` on a fresh screen: true when it is the screen and its characters stand.
  bool playsOn(const Value& song) {
    if (play) play->luaArray.clear();
    gametest::traces().clear();
    resetPaths();
    startPlay(song);
    // A few frames are run so that onUpdate handlers and events at time 0 get their turn before
    // the screen is checked.
    game.frames(5);
    return play && flixel::FlxG::get_state() == play && play->boyfriend && play->dad && play->gf;
  }
  // Notes move from the waiting list to the group as the song runs, so both are counted; the
  // waiting list alone would miss those spawned during playsOn's frames.
  size_t builtNotes() const { return play->unspawnNotes.size() + (play->notes ? play->notes->members.size() : 0); }

  PlayState::ChartLimits savedLimits;
};

TEST_F(HostileModTest, HostileScriptsAreStoppedAndTheSongGoesOn) {
  // 16 MiB per script, low enough to be reached within a few frames. The hoard in onUpdate keeps
  // four strings of 2 MiB per call, 8 MiB in all, so it passes the limit no later than its second
  // call.
  SmallMemory memory(size_t{16} << 20);
  struct Case {
    const char* what;
    const char* code;
    const char* message;
  };
  // The lengths grow with #hoard so that no two strings are equal and none can be shared. The
  // pattern case has thirty 'a*' items and a 'b' that the text does not hold: trying every split
  // takes time but hardly any memory, so the memory limit alone would not end it.
  const Case cases[] = {
      {"recursion through gsub", "function onCreatePost() local function g(s) return (string.gsub(s, '.', g)) end g('ab') end",
       "onCreatePost: mods/scripts/hostile.lua:1: too many nested calls through the library"},
      {"self-wrapping coroutines", "function onCreatePost() local function r() local c = coroutine.wrap(r) c() end r() end",
       "too many nested coroutines"},
      {"a memory hoard", "hoard = {} function onUpdate() for i = 1, 4 do hoard[#hoard + 1] = string.rep('x', 2^21 + #hoard) end end",
       "Script stopped: mods/scripts/hostile.lua used too much memory in onUpdate"},
      {"a pattern that backtracks without allocating",
       "function onCreatePost() string.find(string.rep('a', 30000), string.rep('a*', 30) .. 'b') end",
       "onCreatePost: mods/scripts/hostile.lua:1: string.find: the pattern could take too long"},
      {"a hoard in the top level", "hoard = {} while true do hoard[#hoard + 1] = string.rep('x', 2^16 + #hoard) end",
       "Script stopped: mods/scripts/hostile.lua used too much memory in its top level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::writeFile("mods/scripts/hostile.lua", c.code);
    const size_t before = LuaState::get_totalBytes();
    ASSERT_TRUE(playsOn(luatest::chart()));
    game.frames(3);
    EXPECT_EQ(flixel::FlxG::get_state(), play) << "song play goes on";
    EXPECT_TRUE(traced(c.message)) << allTraces();
    // The script's own 16 MiB limit plus 4 MiB of headroom.
    EXPECT_LE(LuaState::get_totalBytes(), before + (size_t{20} << 20)) << "memory stays bounded";
  }
}

TEST_F(HostileModTest, AStoppedScriptHearsNoMoreEvents) {
  // Each onUpdate keeps another 4 MiB, so the second call at the latest goes over the 8 MiB limit,
  // within the frames that playsOn runs.
  SmallMemory memory(size_t{8} << 20);
  gametest::writeFile("mods/scripts/hostile.lua",
                      "hoard = {} function onUpdate() hoard[#hoard + 1] = string.rep('x', 2^22 + #hoard) end");
  ASSERT_TRUE(playsOn(luatest::chart()));
  // The stopped script keeps its place in luaArray but is closed, so code that walks the list can
  // still meet it.
  Ref<GroovakLua> hostile;
  for (const auto& s : play->luaArray)
    if (s && s->scriptName == "mods/scripts/hostile.lua") hostile = s.cast<GroovakLua>();
  ASSERT_TRUE(hostile);
  EXPECT_TRUE(hostile->get_closed());
  // A call into the closed script must answer as if it had no objection. The count below comes
  // after this call, so it also shows that neither the later frames nor this call reports the stop
  // again.
  EXPECT_EQ(hostile->call("onUpdate", args({Value(0.016)})).asInt(), GroovakLua::Function_Continue);
  EXPECT_EQ(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                          [](const std::string& l) { return l.find("Script stopped:") != std::string::npos; }),
            1);
}

TEST_F(HostileModTest, BrokenContentFilesFallBackToTheDefaults) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* fields;
    const char* message;
  };
  // The fields choose who asks for the broken file: player2 for dad.json, an event at time 0 for
  // broken.json. In the last two cases player2 is bf itself, so what is tested there is the
  // default character's own file and the stage.
  const Case cases[] = {
      {"a character file cut short", "assets/characters/dad.json",
       "{\"image\": \"characters/BOYFRIEND\", \"scale\": 1, \"flip_x\": \"true\"", "\"player2\": \"dad\"",
       "Character \"dad\" is replaced by the default character: Character file \"assets/characters/dad.json\""},
      {"a character file with text for a flag", "assets/characters/dad.json",
       "{\"image\": \"characters/BOYFRIEND\", \"flip_x\": \"true\"}", "\"player2\": \"dad\"",
       "Character \"dad\" is replaced by the default character: Character file \"assets/characters/dad.json\""},
      {"a broken character of a Change Character event", "assets/characters/broken.json", "{",
       "\"player2\": \"bf\", \"events\": [[0, [[\"Change Character\", \"dad\", \"broken\"]]]]",
       "Character \"broken\" is replaced by the default character"},
      {"a mod's broken file of the default character", "mods/characters/bf.json", "[1, 2",
       "\"player2\": \"bf\"", "the built-in one is used"},
      {"a stage file cut short", "assets/stages/nowhere.json", "{\"defaultZoom\": ", "\"player2\": \"bf\"",
       "The stage file \"stages/nowhere.json\" is broken, the default stage is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::writeFile(c.file, c.text);
    ASSERT_TRUE(playsOn(chartWith("scripted", std::string("\"bpm\": 120, ") + c.fields))) << allTraces();
    EXPECT_TRUE(traced(c.message)) << allTraces();
    // Holds in every case, since the opponent is either bf from the start or replaced by it. The
    // frame count shows that the replacement really has a picture and not just the name.
    EXPECT_EQ(play->dad->curCharacter, "bf");
    EXPECT_GT(play->dad->numFrames, 0);
    // A broken file left behind would also spoil the cases after it.
    fs::remove(c.file);
  }
  EXPECT_TRUE(play->dadMap->find("broken") == nullptr) << "the last chart has no event";
}

TEST_F(HostileModTest, ABrokenStageFileDoesNotRefuseTheChart) {
  gametest::writeFile("assets/stages/nowhere.json", "{\"defaultZoom\": ");
  gametest::writeFile("assets/data/scripted/scripted.json",
                      "{\"song\": {\"song\": \"scripted\", \"bpm\": 120, \"stage\": \"nowhere\", \"notes\": []}}");
  Value chart;
  // No song is started here: loading the chart is enough to read its stage file, so the message
  // must come from the load itself.
  EXPECT_NO_THROW(chart = Song::loadFromJson("scripted", "scripted"));
  EXPECT_TRUE(chart.isRecord());
  EXPECT_TRUE(traced("The stage file \"stages/nowhere.json\" is broken")) << allTraces();
}

TEST_F(HostileModTest, AChartBuildsNoMoreThanItsBounds) {
  struct Case {
    const char* what;
    const char* fields;
    std::string notes;
    double musicSeconds;
    size_t atMost;
    const char* message;
  };
  std::string many;
  // 80 notes 100 ms apart, each held for 1000 ms. At 120 bpm a step lasts 60000 / 120 / 4 = 125
  // ms, so a hold takes about 8 pieces, and the list exceeds both the 50 and the 100 set below.
  for (int i = 0; i < 80; ++i) many += std::string(i ? ", " : "") + "[" + std::to_string(i * 100) + ", 0, 1000]";
  // In the first three cases atMost is below the 100 set below, so that bound alone cannot make
  // them pass. At 100000 bpm a step would last 0.15 ms and the 10 second hold would need over
  // 66000 pieces. The last two allow both bounds together, 50 + 100 = 150.
  const Case cases[] = {
      {"an hour-long hold over one second of music", "\"bpm\": 120", "[0, 0, 3600000]", 1, 20,
       "outlasts the music by more than its length"},
      {"a tempo of 1e308", "\"bpm\": 1e308", "[0, 0, 10000]", 0, 90, "Ignored the tempo"},
      {"a tempo of 100000", "\"bpm\": 100000", "[0, 0, 10000]", 0, 90, "Ignored the tempo"},
      {"more notes than the bound", "\"bpm\": 120", many, 0, 150, "notes: the rest are left out"},
      {"more hold pieces than the bound", "\"bpm\": 120", many, 0, 150, "hold pieces: the holds past them are cut"},
  };
  PlayState::chartLimits() = {50, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Only the first case has music. Its one-second file must go, or it would limit the holds of
    // the cases that follow.
    fs::remove("assets/songs/bounded/Inst.ogg", ec);
    if (c.musicSeconds > 0) gameplaytest::writeSound("assets/songs/bounded/Inst.ogg", c.musicSeconds);
    ASSERT_TRUE(playsOn(chartWith("bounded", c.fields, c.notes))) << allTraces();
    EXPECT_LE(builtNotes(), c.atMost);
    // 15 ms is the step at 1000 bpm (60000 / 1000 / 4), so a refused tempo must not have reached
    // the Conductor.
    EXPECT_TRUE(std::isfinite(Conductor::stepCrochet) && Conductor::stepCrochet >= 15);
    EXPECT_TRUE(traced(c.message)) << allTraces();
  }
}

TEST_F(HostileModTest, FilesLinkedFromOutsideTheContentFoldersAreNeverRun) {
  const std::string outside = folder.root + "/outside/";
  // The alpha of 0.25 is the mark this script would leave if it ran through any of the links.
  gametest::writeFile(outside + "evil.lua", "function onCreatePost() setProperty('boyfriend.alpha', 0.25) end");
  gametest::writeFile(outside + "week.json", "{\"songs\": [[\"Stolen\", \"bf\", [0, 0, 0]]]}");
  gametest::writeFile(outside + "pack.json", "{\"name\": \"Stolen\"}");
  // A regular script inside the content folders, which asks by name for the link in mods/custom,
  // so that loading on request is tried as well as loading by folder.
  gametest::writeFile("assets/scripts/adder.lua", "function onCreatePost() addLuaScript('custom/linked') end");
  const char* const links[] = {"mods/scripts/linked.lua", "assets/stages/nowhere.lua", "mods/data/scripted/linked.lua",
                               "mods/custom/linked.lua"};
  for (const char* link : links) {
    fs::create_directories(fs::path(link).parent_path());
    fs::create_symlink(outside + "evil.lua", link);
  }
  ASSERT_TRUE(playsOn(luatest::chart()));
  EXPECT_NE(play->boyfriend->alpha, 0.25) << "the outside script ran";
  // Alpha alone would also pass if a link had never been looked at, so each one must be named in a
  // trace line that says it was refused.
  for (const char* link : links) EXPECT_TRUE(traced(link, "refused")) << link << "\n" << allTraces();

  fs::create_directories("assets/weeks");
  fs::create_symlink(outside + "week.json", "assets/weeks/linked.json");
  EXPECT_TRUE(WeekData::getWeekFile("assets/weeks/linked.json").isNull());
  fs::create_directories("mods/hostile");
  fs::create_symlink(outside + "pack.json", "mods/hostile/pack.json");
  // With the linked pack.json left unread, the name is that of the folder and not "Stolen".
  EXPECT_EQ(ModMetadata("hostile").name, "hostile");
}

}  // namespace
