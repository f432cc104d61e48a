// Song play with real Lua scripts on the stepped clock (20 ms a frame): the
// events in their order, the pause veto through the fold, the destruction
// that tells each script once and stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conductor.h"
#include "LuaTestSupport.h"
#include "PlayerSettings.h"
#include "engine/input/keyboard/FlxKey.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Logs the song's events; `pauseAnswer` is what its onPause gives.
std::string logger(const std::string& pauseAnswer) {
  // The log is a local table the handlers share, and getLog joins it with commas, so the last
  // entry has no comma after it. `updated` starts as nil, which lets the first onUpdate alone into
  // the log. onPause writes no entry: it counts its call and then runs `pauseAnswer` as its last
  // statement, so an empty answer makes it return nothing.
  return R"lua(
    local log = {}
    local function note(s) log[#log + 1] = s end
    function onCreate() note("onCreate") end
    function onCreatePost() note("onCreatePost") end
    function onCountdownTick(n) note("onCountdownTick " .. n) end
    function onSongStart() note("onSongStart") end
    function onBeatHit() note("onBeatHit " .. curBeat) end
    function onUpdate(e) if not updated then updated = true note("onUpdate " .. e) end end
    function onPause() pauses = (pauses or 0) + 1 )lua" +
         pauseAnswer + R"lua( end
    function onDestroy() note("onDestroy") end
    function getLog() return table.concat(log, ",") end
  )lua";
}

class PlayStateScriptsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    GroovakLua::installAsLoader();
    if (!PlayerSettings::player1) PlayerSettings::init();
  }
  // Gives null for an index past the end and for a script of another class, so a test that goes on
  // to use the result asserts it first.
  Ref<GroovakLua> scriptAt(size_t i) const {
    return i < play->luaArray.size() ? play->luaArray[i].cast<GroovakLua>() : nullptr;
  }
  // Presses the pause control for one frame: true when song play paused.
  bool pressPause() {
    // The key is down for exactly one frame and released before the second. `paused` is copied
    // before the pause is undone, because closing the substate and clearing the flag would wipe
    // out the answer; the last frame then runs unpaused with the key up.
    game.key(true, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
    game.key(false, flixel::input::keyboard::FlxKey::ENTER);
    bool paused = play->paused;
    if (paused) {
      play->closeSubState();
      play->paused = false;
    }
    game.frame();
    return paused;
  }
};

}  // namespace

TEST_F(PlayStateScriptsTest, ScriptsSeeTheSongsEventsInOrder) {
  gametest::writeFile("assets/scripts/a.lua", logger(""));
  gametest::writeFile("assets/scripts/b.lua", logger(""));
  startPlay(luatest::chart("scripted", "[9000, 0, 0]"));  // a note keeps the song going
  ASSERT_EQ(play->luaArray.size(), 2u);
  game.seconds(5.5);
  for (size_t i = 0; i < 2; ++i) {
    auto s = scriptAt(i);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->get_closed());
    std::string log = s->call("getLog", args()).asString();
    // The comma keeps one entry from matching the start of another: "onCreate," is not found in
    // "onCreatePost,", nor "onBeatHit 1," in "onBeatHit 10,". A missing entry gives npos, the
    // largest size_t, so a missing onCreatePost fails at the first tick, which cannot be greater.
    auto at = [&](const std::string& entry) { return log.find(entry + ","); };
    ASSERT_NE(at("onCreate"), std::string::npos) << log;
    EXPECT_LT(at("onCreate"), at("onCreatePost")) << log;
    size_t last = at("onCreatePost");
    for (int tick = 0; tick <= 4; ++tick) {
      size_t t = at("onCountdownTick " + std::to_string(tick));
      ASSERT_NE(t, std::string::npos) << tick << ": " << log;
      EXPECT_GT(t, last) << tick << ": " << log;
      last = t;
    }
    // One step of 20 ms, handed to the script in seconds.
    EXPECT_NE(at("onUpdate 0.02"), std::string::npos) << log;
    EXPECT_GT(at("onUpdate 0.02"), at("onCreatePost")) << log;
    // Beats in order, each with its number in curBeat.
    last = 0;
    for (int beat = 1; beat <= 3; ++beat) {
      size_t b = at("onBeatHit " + std::to_string(beat));
      ASSERT_NE(b, std::string::npos) << beat << ": " << log;
      EXPECT_GT(b, last) << log;
      last = b;
    }
  }
  // These references are taken before destroy() because it empties luaArray; they keep both
  // scripts alive to be asked whether they closed.
  auto a = scriptAt(0), b = scriptAt(1);
  play->destroy();
  EXPECT_TRUE(a->get_closed());
  EXPECT_TRUE(b->get_closed());
  EXPECT_TRUE(play->luaArray.empty());
}

TEST_F(PlayStateScriptsTest, OnDestroyReachesEveryScriptOnce) {
  // `told` is looked up when onDestroy runs, not when the file loads, so the callback can be added
  // after startPlay() as long as that is before destroy().
  const std::string code = "function onDestroy() told(scriptTag) end";
  gametest::writeFile("assets/scripts/a.lua", "scriptTag = 'a' " + code);
  gametest::writeFile("assets/scripts/b.lua", "scriptTag = 'b' " + code);
  startPlay();
  std::vector<std::string> told;
  for (const auto& s : play->luaArray)
    s->addCallback("told", platform::rt::Callable::from([&](std::string tag) { told.push_back(tag); }));
  auto first = scriptAt(0), second = scriptAt(1);
  play->destroy();
  // Comparing the whole list checks three things together: each script was told, none was told
  // twice, and they were told in load order.
  EXPECT_EQ(told, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(first->get_closed());
  EXPECT_TRUE(second->get_closed());
}

TEST_F(PlayStateScriptsTest, ThePauseVetoFollowsTheFold) {
  struct Row {
    const char* first;
    const char* second;
    bool pauses;
  };
  // Each row gives the two onPause answers and whether the game then pauses. A stop from either
  // script holds when the other returns nothing, and a plain true vetoes as well, while false,
  // Function_Continue or no value let the pause through.
  const std::vector<Row> rows = {
      {"return Function_Stop", "", false},  // a handler without a value keeps the veto
      {"", "return Function_Stop", false},
      {"return true", "", false},
      {"return false", "", true},
      {"", "", true},
      {"return Function_Continue", "return Function_Continue", true},
  };
  for (const Row& row : rows) {
    gametest::writeFile("assets/scripts/a.lua", logger(row.first));
    gametest::writeFile("assets/scripts/b.lua", logger(row.second));
    startPlay();
    // Half a second brings song play into its countdown, the state in which the rows are tried.
    game.seconds(0.5);
    ASSERT_TRUE(play->startedCountdown);
    EXPECT_EQ(pressPause(), row.pauses) << "[" << row.first << "] [" << row.second << "]";
    play->luaArray.clear();
  }
}
