// What a script may take through the host, on song play's real host
// functions with small bounds: each call past a bound fails with the
// bound's message and song play's next frame comes; what a script let go of
// counts no more; a script that keeps the frame over its budget is stopped
// once while the others play on; print and script messages flooding the
// log are cut to their share with one line saying how much was left out;
// and the time of one call counts what it spends inside host functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LuaTestSupport.h"
#include "ScriptBudget.h"
#include "ScriptTime.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/AudioTestSupport.h"

using platform::lua::LuaState;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// A script that runs the code it is asked to, so each case is one call.
constexpr const char* kRunner = R"lua(
  function run(code) assert(loadstring(code))() return true end
)lua";

class ScriptBudgetTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    savedLimits = ScriptBudget::limits();
    savedTime = ScriptTime::limits();
    savedOutput = LuaState::outputLimits();
    ScriptBudget::Limits& l = ScriptBudget::limits();
    l.perScript = {3, 3, 100, 3, 3, 2, 2, 15'000, 1 << 20};
    l.total = {5, 5, 150, 5, 5, 3, 3, 25'000, 2 << 20};
    auto bytes = testing_media::toneOgg(5, 660, 1, 0.3);
    gametest::writeFile("assets/sounds/long.ogg", std::string(bytes.begin(), bytes.end()));
    gametest::writePng("mods/images/big.png", 200, 100, 0xFF00FF00);
    gametest::writePng("mods/images/small.png", 10, 10, 0xFF00FF00);
    startPlay();
  }
  void TearDown() override {
    ScriptBudget::limits() = savedLimits;
    ScriptTime::limits() = savedTime;
    LuaState::outputLimits() = savedOutput;
    luatest::LuaTest::TearDown();
  }
  // Runs `code` in the script; true when it ran to its end.
  static bool run(GroovakLua& s, const std::string& code) { return s.call("run", args({Value(code)})) == Value(true); }
  static int tracesContaining(const std::string& part) {
    return static_cast<int>(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }
  static std::string allTraces() {
    std::string out;
    for (const std::string& line : gametest::traces()) out += line + "\n";
    return out;
  }
  // True when song play is still the screen and its next frames come.
  bool nextFramesCome() {
    auto counter = script("t/frames.lua", "n = 0 function onUpdate() n = n + 1 end function count() return n end");
    game.frames(2);
    return flixel::FlxG::get_state() == play && counter->call("count", args()) == Value(2);
  }

  ScriptBudget::Limits savedLimits;
  ScriptTime::Limits savedTime;
  LuaState::OutputLimits savedOutput;
};

TEST_F(ScriptBudgetTest, EachCallPastABoundFailsWithItsMessageAndSongPlayGoesOn) {
  struct Case {
    const char* what;
    const char* other;  // run first by another script, or null
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"sprites of one script", nullptr,
       "for i = 1, 10 do makeLuaSprite('s' .. i, '', 0, 0) addLuaSprite('s' .. i) end",
       "makeLuaSprite: this script already has 3 sprites"},
      {"animated sprites of one script", nullptr, "for i = 1, 10 do makeAnimatedLuaSprite('a' .. i, '', 0, 0) end",
       "makeAnimatedLuaSprite: this script already has 3 sprites"},
      {"sprites of all scripts", "for i = 1, 3 do makeLuaSprite('o' .. i, '', 0, 0) end",
       "for i = 1, 3 do makeLuaSprite('s' .. i, '', 0, 0) end",
       "makeLuaSprite: the scripts together already have 5 sprites"},
      {"texts of one script", nullptr, "for i = 1, 10 do makeLuaText('t' .. i, 'hi', 0, 0, 0) addLuaText('t' .. i) end",
       "makeLuaText: this script already has 3 texts"},
      {"one long text", nullptr, "makeLuaText('long', string.rep('x', 101), 0, 0, 0)",
       "makeLuaText: this script's texts would hold more than 100 characters"},
      {"texts of all scripts holding too much", "makeLuaText('o', string.rep('x', 90), 0, 0, 0)",
       "makeLuaText('t', string.rep('x', 70), 0, 0, 0)",
       "makeLuaText: the scripts' texts together would hold more than 150 characters"},
      {"a text made longer", nullptr, "makeLuaText('t', 'short', 0, 0, 0) setTextString('t', string.rep('y', 200))",
       "setTextString: this script's texts would hold more than 100 characters"},
      {"a text made longer through its property", nullptr,
       "makeLuaText('t', 'short', 0, 0, 0) setProperty('t.text', string.rep('y', 200))",
       "setProperty: this script's texts would hold more than 100 characters"},
      {"endless timers", nullptr, "for i = 1, 10 do runTimer('t' .. i, 10, 0) end",
       "runTimer: this script already has 3 timers"},
      {"tweens", nullptr, "makeLuaSprite('target', '', 0, 0) for i = 1, 10 do doTweenX('w' .. i, 'target', 100, 10) end",
       "doTweenX: this script already has 3 tweens"},
      {"colour tweens", nullptr,
       "makeLuaSprite('target', '', 0, 0) for i = 1, 10 do doTweenColor('c' .. i, 'target', 'FF0000', 10) end",
       "doTweenColor: this script already has 3 tweens"},
      {"sounds playing", nullptr, "for i = 1, 10 do playSound('long', 0, 'snd' .. i) end",
       "playSound: this script already has 2 sounds playing"},
      {"untracked sounds playing", nullptr, "for i = 1, 10 do playSound('long', 0) end",
       "playSound: this script already has 2 sounds playing"},
      {"characters added", nullptr, "for i = 1, 10 do addCharacterToList('extra' .. i, 'dad') end",
       "addCharacterToList: this script already has 2 characters added"},
      {"made graphics", nullptr,
       "for i = 1, 3 do makeLuaSprite('g' .. i, '', 0, 0) makeGraphic('g' .. i, 100, 100, 'FF000' .. i) end",
       "makeGraphic: this script's graphics would hold more than 15000 pixels"},
      {"made graphics of all scripts", "makeLuaSprite('o', '', 0, 0) makeGraphic('o', 100, 140, 'FF0000')",
       "makeLuaSprite('g', '', 0, 0) makeGraphic('g', 100, 120, '00FF00')",
       "makeGraphic: the scripts' graphics together would hold more than 25000 pixels"},
      {"a loaded picture", nullptr, "makeLuaSprite('big', 'big', 0, 0)",
       "makeLuaSprite: this script's graphics would hold more than 15000 pixels"},
      {"a precached picture", nullptr, "precacheImage('big')",
       "precacheImage: this script's graphics would hold more than 15000 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (play) play->luaArray.clear();
    gametest::traces().clear();
    resetPaths();
    startPlay();
    if (c.other) {
      auto other = script("t/other.lua", kRunner);
      ASSERT_TRUE(run(*other, c.other));
    }
    auto s = script("t/greedy.lua", kRunner);
    EXPECT_FALSE(run(*s, c.code)) << "the call past the bound raises";
    // The script's error line: its file and event, the place of the call, the bound.
    EXPECT_EQ(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                            [&](const std::string& t) {
                              return t.rfind("t/greedy.lua: run: ", 0) == 0 && t.size() >= std::strlen(c.message) &&
                                     t.compare(t.size() - std::strlen(c.message), std::string::npos, c.message) == 0;
                            }),
              1)
        << allTraces();
    EXPECT_TRUE(nextFramesCome());
    EXPECT_FALSE(s->get_closed()) << "the script goes on";
  }
}

TEST_F(ScriptBudgetTest, WhatAScriptLetGoOfCountsNoMore) {
  auto s = script("t/cycle.lua", kRunner);
  // Sprites, texts and timers made and taken away again, far past the bounds.
  EXPECT_TRUE(run(*s, "for i = 1, 50 do makeLuaSprite('s', '', 0, 0) addLuaSprite('s') removeLuaSprite('s') end"));
  EXPECT_TRUE(run(*s, "for i = 1, 50 do makeLuaSprite('same', '', 0, 0) end"));
  EXPECT_TRUE(run(*s, "for i = 1, 50 do makeLuaText('t', 'x', 0, 0, 0) removeLuaText('t') end"));
  EXPECT_TRUE(run(*s, "for i = 1, 50 do runTimer('t', 10, 0) cancelTimer('t') end"));
  EXPECT_TRUE(run(*s, "for i = 1, 50 do runTimer('same', 10, 0) end"));
  EXPECT_TRUE(run(*s, "makeLuaSprite('target', '', 0, 0) for i = 1, 50 do doTweenX('w', 'target', 9, 10) end"));
  EXPECT_EQ(s->get_account()->held[ScriptBudget::Sprites], 2);
  EXPECT_EQ(s->get_account()->held[ScriptBudget::Timers], 1);
  EXPECT_EQ(s->get_account()->held[ScriptBudget::Tweens], 1);
  // Timers and tweens that finish give their share back.
  EXPECT_TRUE(run(*s, "for i = 1, 2 do runTimer('once' .. i, 0.01, 1) doTweenX('end' .. i, 'target', 9, 0.01) end"));
  game.frames(5);
  EXPECT_EQ(s->get_account()->held[ScriptBudget::Timers], 1);
  EXPECT_EQ(s->get_account()->held[ScriptBudget::Tweens], 1);
  // A graphic made again at the same size and colour is the same graphic.
  EXPECT_TRUE(run(*s, "for i = 1, 20 do makeGraphic('target', 100, 100, 'FF0000') end"));
  EXPECT_TRUE(run(*s, "makeGraphic('target', 10, 10, 'FF0000') makeGraphic('target', 120, 100, '0000FF')"))
      << "the first graphic died with its last use";
  // A picture loaded twice counts once.
  EXPECT_TRUE(run(*s, "precacheImage('small') precacheImage('small') makeLuaSprite('p', 'small', 0, 0)"));
  EXPECT_EQ(tracesContaining("t/cycle.lua: run:"), 0) << allTraces();
  // The texts' characters follow what they hold now.
  EXPECT_TRUE(run(*s, "makeLuaText('a', string.rep('x', 90), 0, 0, 0) setTextString('a', 'x') "
                      "makeLuaText('b', string.rep('x', 90), 0, 0, 0)"));
  EXPECT_EQ(s->get_account()->held[ScriptBudget::TextCharacters], 91);
  play->luaArray.clear();
  play = nullptr;
  s = nullptr;
  game.show(platform::rt::make<flixel::FlxState>());
  game.frames(1);
  for (size_t kind = 0; kind < ScriptBudget::KIND_COUNT; ++kind)
    EXPECT_EQ(ScriptBudget::totalHeld(static_cast<ScriptBudget::Kind>(kind)), 0) << "kind " << kind;
}

TEST_F(ScriptBudgetTest, AScriptThatKeepsTheFrameOverBudgetIsStoppedOnce) {
  ScriptTime::limits() = {2, 0.05, 3, 2};
  gametest::traces().clear();
  auto light = script("t/light.lua", "frames = 0 function onUpdate() frames = frames + 1 end function count() return frames end");
  auto burning = script("t/burn.lua",
                        "function onUpdate() local t = os.clock() while os.clock() - t < 0.006 do end end");
  for (int i = 0; i < 60 && !burning->get_closed(); ++i) game.frames(1);
  ASSERT_TRUE(burning->get_closed()) << allTraces();
  EXPECT_FALSE(light->get_closed());
  EXPECT_EQ(tracesContaining("Script stopped: t/burn.lua slowed the game ("), 1) << allTraces();
  bool shown = false;
  for (const auto& line : play->luaDebugGroup->members)
    shown = shown || (line && line->get_text().find("Script stopped: t/burn.lua slowed the game (") == 0);
  EXPECT_TRUE(shown) << "the message is on screen too";
  const Value before = light->call("count", args());
  game.frames(20);
  EXPECT_EQ(tracesContaining("slowed the game"), 1) << "once";
  EXPECT_EQ(light->call("count", args()).asInt(), before.asInt() + 20) << "the song plays on with the rest";
}

TEST_F(ScriptBudgetTest, ALightScriptIsNeverStopped) {
  ScriptTime::limits() = {2, 0.02, 3, 2};
  auto light = script("t/light.lua", "x = 0 function onUpdate() for i = 1, 100 do x = x + getProperty('health') end end");
  // One long frame (a load on a beat) is not a script that keeps the frame over.
  auto spike = script("t/spike.lua", "n = 0 function onUpdate() n = n + 1 if n == 5 then "
                                     "local t = os.clock() while os.clock() - t < 0.1 do end end end");
  for (int i = 0; i < 30; ++i) game.frames(1);
  EXPECT_FALSE(light->get_closed()) << allTraces();
  EXPECT_FALSE(spike->get_closed()) << allTraces();
}

TEST_F(ScriptBudgetTest, APrintAndMessageFloodIsCutToItsShare) {
  LuaState::outputLimits() = {1000, 0.05};
  static std::vector<std::string> printed;
  printed.clear();
  const LuaState::PrintSink oldSink = LuaState::setPrintSink([](std::string_view line) { printed.emplace_back(line); });
  gametest::traces().clear();
  auto flood = script("t/flood.lua", "function onUpdate() print(string.rep('p', 1000000)) for i = 1, 50 do "
                                     "debugPrint(string.rep('d', 99)) print(string.rep('q', 99)) end end");
  const auto started = std::chrono::steady_clock::now();
  game.frames(3);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  size_t written = 0;
  for (const std::string& line : printed) written += line.size() + 1;
  for (const std::string& line : gametest::traces()) written += line.find("dddd") != std::string::npos ? 100 : 0;
  // One share for every span the frames reached into.
  EXPECT_LE(written, 1000u * (static_cast<size_t>(seconds / 0.05) + 2));
  EXPECT_GT(written, 0u);
  flood->stop();
  LuaState::setPrintSink(oldSink);
  // The line about what was left out comes once the span is over, at the
  // script's own next output or at song play's next frame.
  auto reporter = script("t/report.lua", "function onUpdate() print(string.rep('r', 2000)) end");
  game.frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  game.frames(1);
  EXPECT_EQ(tracesContaining("t/report.lua: 2001 bytes of output left out (1000 bytes are written every 0.05 seconds)"),
            1)
      << allTraces();
}

TEST_F(ScriptBudgetTest, OneCallsTimeCountsWhatItSpendsInsideHostFunctions) {
  LuaState::defaultBudget() = {100'000'000'000, 0.3};
  gametest::traces().clear();
  auto props = script("t/props.lua", "function onSongStart() for i = 1, 20000000 do getProperty('health') end end");
  const auto started = std::chrono::steady_clock::now();
  play->callOnLuas("onSongStart", args());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(props->get_closed());
  EXPECT_EQ(tracesContaining("Script stopped: t/props.lua ran too long in onSongStart"), 1)
      << allTraces();
  EXPECT_TRUE(nextFramesCome());
}

}  // namespace
