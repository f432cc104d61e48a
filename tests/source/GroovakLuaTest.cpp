// One script's host: the sandbox it runs in, the bound on its calls, its
// start-up (failed loads alert once and stay inert), event results, the
// dispatcher, its life cycle inside broadcasts, and the globals and host
// functions it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "DebugLuaText.h"
#include "DiscordClient.h"
#include "LuaTestSupport.h"
#include "MainMenuState.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Callable.h"

using luatest::alerts;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

class GroovakLuaTest : public luatest::LuaTest {
 protected:
  // The script-debug lines on screen, newest first.
  std::vector<std::string> debugLines() const {
    std::vector<std::string> out;
    // The play state, its group and the single slots are each checked for null before the text is
    // read, so the helper gives an empty list when there is nothing to show.
    if (play && play->luaDebugGroup)
      for (const auto& line : play->luaDebugGroup->members)
        if (line) out.push_back(line->get_text());
    return out;
  }
  // Matches a part anywhere in a trace, for messages that go on with a line number or an error
  // text the test does not fix.
  int tracesContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }
};

// Text of a bytecode chunk, made by a bare state (scripts cannot load it).
std::string bytecode() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // string.dump gives the compiled form of a function as a string, which stays on top of the stack
  // for the read below.
  luaL_dostring(L, "return string.dump(function() return 1 end)");
  size_t len = 0;
  const char* s = lua_tolstring(L, -1, &len);
  // Built with its length because bytecode holds zero bytes, and copied before lua_close frees the
  // memory that s points into.
  std::string out(s, len);
  lua_close(L);
  return out;
}

}  // namespace

TEST_F(GroovakLuaTest, TheSandboxKeepsWhatScriptsNeedAndNothingElse) {
  startPlay();
  // The script gathers every mismatch in bad instead of stopping at the first, so report names
  // them all at once and an empty text is the pass. absent accepts nil only, and works runs its
  // probe under pcall, so a function that is missing shows up as a failure rather than ending
  // onCreate. require is the odd one: it is false, not nil. Loading bytecode must return nil and a
  // message, not raise.
  auto s = script("t/sandbox.lua", R"lua(
    local bad = {}
    local function absent(name, v) if v ~= nil then bad[#bad + 1] = name .. " is there" end end
    local function works(name, f)
      local ok, e = pcall(f)
      if not ok or not e then bad[#bad + 1] = name .. " fails: " .. tostring(e) end
    end
    function onCreate()
      absent("io", io) absent("os.execute", os.execute) absent("os.getenv", os.getenv)
      absent("os.exit", os.exit) absent("os.remove", os.remove) absent("package", package)
      absent("dofile", dofile) absent("loadfile", loadfile) absent("module", module)
      absent("debug.sethook", debug.sethook) absent("debug.getregistry", debug.getregistry)
      absent("jit", jit) absent("ffi", ffi)
      if require ~= false then bad[#bad + 1] = "require is " .. tostring(require) end
      works("os.time", function() return os.time() > 0 end)
      works("os.clock", function() return os.clock() >= 0 end)
      works("os.date", function() return #os.date("%Y") == 4 end)
      works("string.format", function() return string.format("%5.1f", 2) == "  2.0" end)
      works("table.sort", function() local t = {3, 1, 2} table.sort(t) return t[1] == 1 end)
      works("bit.band", function() return bit.band(6, 3) == 2 end)
      works("coroutine", function()
        local co = coroutine.wrap(function() coroutine.yield(1) return 2 end)
        return co() + co() == 3
      end)
      works("load", function() return load("return 1")() == 1 end)
      works("debug.traceback", function() return type(debug.traceback()) == "string" end)
      works("load of bytecode", function()
        local f, message = load(string.dump(function() end))
        return f == nil and type(message) == "string"
      end)
    end
    function report() return table.concat(bad, "; ") end
  )lua");
  EXPECT_EQ(ask(*s, "report"), Value(""));
  EXPECT_TRUE(alerts().empty());
}

TEST_F(GroovakLuaTest, AFailedLoadAlertsOnceAndLeavesAnInertScript) {
  // Started before any song plays (once one plays, the line shows on its
  // screen instead of a box: ScriptHostBoundsTest).
  std::vector<Ref<GroovakLua>> inert;
  struct Row {
    const char* name;
    std::string code;
    const char* message;
  };
  // Each row fails while the chunk is loaded or its top level runs. The errors that carry no
  // string show that the box still has a text to give. The getProperty row fails because the top
  // level runs before the host functions are registered, and require can't be called there either.
  const std::vector<Row> rows = {
      {"syntax", "function onCreate(", "expected near"},
      {"table error", "error({})", "(error object is a table value)"},
      {"boolean error", "error(true)", "(error object is a boolean value)"},
      {"nil error", "error()", "(error object is a nil value)"},
      {"host call", "getProperty('health')", "attempt to call global 'getProperty'"},
      {"require", "require 'x'", "attempt to call global 'require'"},
      {"bytecode", bytecode(), "attempt to load chunk with wrong mode"},
  };
  for (const Row& row : rows) {
    // Both lists are emptied so that the one alert and the one trace count for this row alone.
    alerts().clear();
    gametest::traces().clear();
    // The added onPause would answer 1 if any of the script were alive; the 0 below shows that its
    // handler is not reached.
    auto s = script(std::string("t/") + row.name + ".lua", row.code + "\nfunction onPause() return Function_Stop end");
    ASSERT_EQ(alerts().size(), 1u) << row.name;
    EXPECT_EQ(alerts()[0].title, "Error on .LUA script!");
    EXPECT_NE(alerts()[0].message.find(row.message), std::string::npos) << row.name << ": " << alerts()[0].message;
    EXPECT_NE(alerts()[0].message.find(std::string("t/") + row.name + ".lua"), std::string::npos)
        << "the box names the file at fault: " << alerts()[0].message;
    EXPECT_EQ(gametest::countTraces("Error on .LUA script! " + alerts()[0].message), 1) << row.name;
    EXPECT_EQ(s->scriptName, "") << row.name;
    EXPECT_TRUE(s->get_closed());
    EXPECT_EQ(ask(*s, "onPause"), Value(0)) << row.name;
    // Writing a global must do no harm on a script that failed to load, and reading one answers
    // false.
    s->set("x", Value(1));
    EXPECT_FALSE(s->getBool("luaDebugMode"));
    inert.push_back(s);
  }
  startPlay();
  for (const auto& s : inert) play->luaArray.push_back(Ref<SongScript>(s));
  // 0 is Function_Continue, so inert scripts leave the event's outcome as if no script were there.
  EXPECT_EQ(play->callOnLuas("onPause", make<Array>()), Value(0)) << "inert scripts in the running list";
}

TEST_F(GroovakLuaTest, EventResultsAndTheTopLevel) {
  startPlay();
  // seenAtTop is taken while the chunk runs, before the start globals are set, so it stays nil,
  // while the same name read inside an event gives 1. topStop reports the early value.
  auto s = script("t/results.lua", R"lua(
    seenAtTop = Function_Stop
    function none() end
    function stop() return Function_Stop end
    function fn() return function() end end
    function raise() error("boom") end
    function text() return "x" end
    function list() return {1, 2} end
    function topStop() return seenAtTop == nil end
    function onCreate() created = true end
  )lua");
  EXPECT_EQ(s->scriptName, "t/results.lua");
  EXPECT_EQ(gametest::countTraces("Lua file loaded successfully:t/results.lua"), 1);
  struct Row {
    const char* event;
    Value expected;
  };
  // No handler, a raising handler and a result that is a function all count as 0, to continue. A
  // handler that runs and returns nothing gives null instead, so the two cases can be told apart.
  for (const Row& row : std::vector<Row>{{"undefined", Value(0)},
                                         {"none", Value()},
                                         {"stop", Value(1)},
                                         {"fn", Value(0)},
                                         {"raise", Value(0)},
                                         {"text", Value("x")},
                                         {"topStop", Value(true)}}) {
    Value got = ask(*s, row.event);
    // The type is checked on its own so that a pass doesn't hang on how Value compares null, false
    // and 0.
    EXPECT_EQ(got.type(), row.expected.type()) << row.event;
    EXPECT_EQ(got, row.expected) << row.event;
    // Whatever an event returns or raises, the call has to leave the Lua stack empty again; a
    // leftover would pile up frame after frame.
    EXPECT_EQ(stackTop(*s), 0) << row.event;
  }
  EXPECT_EQ(ask(*s, "list").toString(), "[1,2]");
  EXPECT_TRUE(s->getBool("created")) << "onCreate ran";
}

TEST_F(GroovakLuaTest, ARaisingHandlerTracesOnceAndKeepsTheStackFlat) {
  startPlay();
  auto s = script("t/raising.lua", "function onUpdate(e) error('bad frame ' .. e) end");
  // With one leftover per call the stack would end 10000 entries deep. The repeated failure is
  // traced a single time, which keeps a broken onUpdate from flooding the log.
  for (int i = 0; i < 10000; ++i) s->call("onUpdate", args({Value(0.016)}));
  EXPECT_EQ(stackTop(*s), 0);
  EXPECT_EQ(tracesContaining("t/raising.lua: onUpdate: "), 1);
  EXPECT_EQ(tracesContaining("bad frame 0.016"), 1);
  EXPECT_FALSE(s->get_closed()) << "still running";
  // With the debug switch the failure shows on screen too.
  auto shown = script("t/shown.lua", "function onCreate() luaDebugMode = true end function onBeatHit() error('x') end");
  shown->call("onBeatHit", args());
  auto lines = debugLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("t/shown.lua: onBeatHit: "), std::string::npos) << lines[0];
}

TEST_F(GroovakLuaTest, TheDispatcherTakesUpToFiveArgumentsWithTheirDefaults) {
  startPlay();
  // six passes one argument too many under pcall and hands back what was raised. fromCoroutine
  // calls the host function from another Lua thread, whose arguments lie on that thread's stack
  // and not on the main one.
  auto s = script("t/dispatch.lua", R"lua(
    function six()
      local ok, e = pcall(probe, 1, 2, 3, 4, 5, 6)
      return tostring(ok) .. " " .. tostring(e)
    end
    function few() return probe(2.5) end
    function nothing() return quiet(1, 2) == nil end
    function fromCoroutine()
      local co = coroutine.wrap(function(a) return probe(a, true, "x") end)
      return co(4)
    end
  )lua");
  // Missing arguments are filled by type: probe(2.5) leaves the bool false, the optional text null
  // and the integer 0, giving "2.5|false|null|0".
  s->addCallback("probe", platform::rt::Callable::from<platform::lua::LuaParameterConversion>(
                              [](double f, bool b, std::optional<std::string> text, int32_t i) {
                                return Value(platform::rt::formatFloat(f) + "|" + (b ? "true" : "false") + "|" +
                                             text.value_or("null") + "|" + std::to_string(i));
                              }));
  // It takes one parameter but the script passes two, so the surplus is dropped, and a callback
  // without a result gives the script nil.
  s->addCallback("quiet", platform::rt::Callable::from([](int32_t) {}));
  Value six = ask(*s, "six");
  EXPECT_NE(six.asString().find("false"), std::string::npos) << six.toString();
  EXPECT_NE(six.asString().find("> 5 arguments is not supported"), std::string::npos) << six.toString();
  EXPECT_EQ(ask(*s, "few"), Value("2.5|false|null|0"));
  EXPECT_EQ(ask(*s, "nothing"), Value(true));
  EXPECT_EQ(ask(*s, "fromCoroutine"), Value("4|true|x|0"));
  EXPECT_EQ(stackTop(*s), 0);
}

TEST_F(GroovakLuaTest, RunawayScriptsStopWithTheirMessageAndTheBroadcastGoesOn) {
  startPlay();
  struct Row {
    const char* name;
    const char* code;
    const char* event;
  };
  // The rows put the endless loop in different places: in the handler itself; around pcall, which
  // must not swallow the stop; in nested pcalls; in a function called back from C by gsub; in a
  // metamethod; and in a coroutine, which runs on a Lua thread of its own. The coroutine row
  // yields once in onCreate so that the loop starts only in the event.
  const std::vector<Row> rows = {
      {"loop", "function onBeatHit() while true do end end", "onBeatHit"},
      {"pcall", "function onBeatHit() while true do pcall(error, 'x') end end", "onBeatHit"},
      {"nested", "local function f() while true do pcall(f) end end function onBeatHit() f() end", "onBeatHit"},
      {"gsub", "function onBeatHit() string.gsub('aaaa', '.', function() while true do end end) end", "onBeatHit"},
      {"index",
       "local t = setmetatable({}, {__index = function() while true do end end}) function onBeatHit() return t.x end",
       "onBeatHit"},
      {"coroutine",
       "local co = coroutine.create(function() coroutine.yield() while true do end end) "
       "function onCreate() coroutine.resume(co) end function onBeatHit() coroutine.resume(co) end",
       "onBeatHit"},
  };
  for (const Row& row : rows) {
    // Leaves the two scripts of this row as the only ones, which the size and the folded results
    // below depend on.
    play->luaArray.clear();
    // Each in a frame of its own: a frame's scripts share one budget.
    game.frames(1);
    gametest::traces().clear();
    auto runaway = script(std::string("t/") + row.name + ".lua", row.code);
    // It counts its calls: 1 from the broadcast in which the other script was stopped, then 2 from
    // the next one.
    auto next = script("t/next.lua", "beats = 0 function onBeatHit() beats = beats + 1 return beats end");
    Value folded = play->callOnLuas(row.event, args());
    EXPECT_EQ(folded, Value(1)) << row.name << ": the next script answered";
    EXPECT_TRUE(runaway->get_closed()) << row.name;
    EXPECT_EQ(gametest::countTraces(std::string("Script stopped: t/") + row.name + ".lua ran too long in " + row.event),
              1)
        << row.name;
    EXPECT_EQ(play->luaArray.size(), 2u) << row.name << ": stays in the list, inert";
    EXPECT_EQ(play->callOnLuas(row.event, args()), Value(2)) << row.name;
  }
  // A loop in onUpdate, called by song play's own frames: the game goes on.
  play->luaArray.clear();
  auto frameLoop = script("t/frame.lua", "function onUpdate(e) while true do end end");
  auto counter = script("t/count.lua", "frames = 0 function onUpdate(e) frames = frames + 1 end "
                                       "function count() return frames end");
  // The loop is stopped in the first of the three frames and its script is closed, so it is traced
  // once, while the counter next to it reaches 3.
  game.frames(3);
  EXPECT_TRUE(frameLoop->get_closed());
  EXPECT_EQ(ask(*counter, "count"), Value(3));
  EXPECT_EQ(tracesContaining("Script stopped: t/frame.lua ran too long in onUpdate"), 1);
}

// Song play keeps its event argument lists between frames: an event raised
// from inside a handler must get a list of its own, and the outer event's
// arguments must be whole again on the next frame.
TEST_F(GroovakLuaTest, EventsRaisedInsideAHandlerGetTheirOwnArguments) {
  startPlay();
  // onUpdate writes to the log before and after triggerEvent, so the "|" after the brackets shows
  // that the nested onEvent ran to its end before the handler went on. The "+" says that the
  // elapsed time was above 0; an argument list shared with the nested event could upset that on
  // the next frame.
  auto s = script("t/nested.lua", R"lua(
    log = ""
    function onUpdate(e)
      log = log .. "u" .. (e > 0 and "+" or "0")
      triggerEvent("Nothing Here", "a", "b")
      log = log .. "|"
    end
    function onEvent(n, v1, v2) log = log .. "[" .. n .. "," .. v1 .. "," .. v2 .. "]" end
    function onUpdatePost(e) log = log .. "p" .. (e > 0 and "+" or "0") .. ";" end
    function getLog() return log end
  )lua");
  game.frames(2);
  EXPECT_EQ(ask(*s, "getLog"), Value("u+[Nothing Here,a,b]|p+;u+[Nothing Here,a,b]|p+;"));
}

TEST_F(GroovakLuaTest, ClosingAndStoppingInsideBroadcasts) {
  startPlay();
  // Two scripts close in one broadcast: each is closed, at its end.
  auto a = script("t/a.lua", "function onBeatHit() close() close() return 5 end");
  auto b = script("t/b.lua", "function onBeatHit() close(true) end");
  auto c = script("t/c.lua", "function onBeatHit() return 7 end");
  EXPECT_EQ(play->closeLuas.size(), 0u);
  EXPECT_EQ(play->callOnLuas("onBeatHit", args()), Value(7));
  EXPECT_TRUE(a->get_closed());
  EXPECT_TRUE(b->get_closed());
  EXPECT_FALSE(c->get_closed());
  ASSERT_EQ(play->luaArray.size(), 1u);
  EXPECT_EQ(play->luaArray[0].get(), c.get());
  // close() does not end a running script at once; the scripts waiting to close are dealt with
  // when the broadcast ends, and none may be left over for the next one.
  EXPECT_EQ(play->closeLuas.size(), 0u);
  a->stop();
  a->stop();  // harmless
  EXPECT_EQ(ask(*a, "onBeatHit"), Value(0));

  // close(), then a host function that broadcasts: the nested broadcast's
  // end stops a script whose code still runs; it closes when that returns.
  play->luaArray.clear();
  auto d = script("t/d.lua", "function onBeatHit() close() broadcast() return after() end function after() return 3 end");
  // This gives the script a way to start a broadcast from inside its own handler, the case in
  // which the state it still runs in must not be freed.
  d->addCallback("broadcast", platform::rt::Callable::from([this] { play->callOnLuas("onStepHit", args()); }));
  EXPECT_EQ(d->call("onBeatHit", args()), Value(3)) << "stopped meanwhile, yet after() still ran in its open state";
  EXPECT_TRUE(d->get_closed());
  // The state is gone only now, after the outer call returned; freeing it inside the nested
  // broadcast would have pulled it from under the running code.
  EXPECT_EQ(d->get_lua(), nullptr);

  // A script removes itself inside an event: the next one is still called.
  play->luaArray.clear();
  gametest::writeFile("assets/t/self.lua", "function onBeatHit() removeLuaScript('t/self') return 1 end");
  // Made directly so that its scriptName is the path removeLuaScript('t/self') resolves to,
  // "assets/t/self.lua"; a name such as "t/self.lua" would not match.
  auto self = make<GroovakLua>("assets/t/self.lua");
  play->luaArray.push_back(Ref<SongScript>(self));
  auto other = script("t/other.lua", "function onBeatHit() return 2 end");
  // The removal shortens the list during the walk. A loop that just went on by index would step
  // over other.lua and answer 1; the 2 shows that it was called.
  EXPECT_EQ(play->callOnLuas("onBeatHit", args()), Value(2));
  ASSERT_EQ(play->luaArray.size(), 1u);
  EXPECT_EQ(play->luaArray[0].get(), other.get());
  EXPECT_FALSE(self->get_closed()) << "dropped, not stopped";
}

TEST_F(GroovakLuaTest, ScriptsStartAndDropScriptsInsideTheContentFolders) {
  startPlay();
  gametest::writeFile("assets/sub/extra.lua", "function onBeatHit() return 9 end");
  gametest::writeFile("mods/sub/both.lua", "where = 'mods'");
  gametest::writeFile("assets/sub/both.lua", "where = 'assets'");
  auto s = script("t/starter.lua", R"lua(
    function onCreate() luaDebugMode = true end
    function add(name, again) addLuaScript(name, again) end
    function remove(name, skip) removeLuaScript(name, skip) end
  )lua");
  s->call("add", args({Value("sub/extra")}));
  ASSERT_EQ(play->luaArray.size(), 2u);
  EXPECT_EQ(play->luaArray[1]->scriptName, "assets/sub/extra.lua");
  s->call("add", args({Value("sub/extra")}));
  EXPECT_EQ(play->luaArray.size(), 2u);
  EXPECT_EQ(tracesContaining("The script \"assets/sub/extra.lua\" is already running!"), 1);
  s->call("add", args({Value("sub/extra"), Value(true)}));
  EXPECT_EQ(play->luaArray.size(), 3u) << "a second copy";
  s->call("add", args({Value("sub/both")}));
  EXPECT_EQ(play->luaArray.back()->scriptName, "mods/sub/both.lua") << "the mods copy first";
  // With true as its second argument removeLuaScript leaves all four scripts in the list.
  s->call("remove", args({Value("sub/extra"), Value(true)}));
  EXPECT_EQ(play->luaArray.size(), 4u);
  // Two copies of extra are running and one call drops a single copy: 4 scripts become 3.
  s->call("remove", args({Value("sub/extra")}));
  EXPECT_EQ(play->luaArray.size(), 3u);
  // The names cover a path that climbs out, an absolute one, a backslash, a ".." that would end up
  // inside the folder after all, and a file that isn't there. They all give the same message.
  for (const char* bad : {"../t/starter", "/etc/passwd", "sub\\extra", "sub/../sub/extra", "missing"}) {
    gametest::traces().clear();
    s->call("add", args({Value(bad)}));
    s->call("remove", args({Value(bad)}));
    // One message comes from add and one from remove.
    EXPECT_EQ(gametest::countTraces("Script doesn't exist!"), 2) << bad;
  }
  EXPECT_EQ(play->luaArray.size(), 3u);
}

TEST_F(GroovakLuaTest, TheStartGlobalsInTheirOrder) {
  startPlay();
  auto globals = GroovakLua::startGlobals();
  // The 79 names are 41 single ones, then 16 strum positions at indices 41 to 56 (four names for
  // each of the numbers 0 to 3), then 22 more from index 57, since 57 + 22 = 79. The first table
  // spells out only the first five strum names.
  ASSERT_EQ(globals.size(), 79u);
  const std::vector<std::string> expectedStart = {
      "Function_Stop", "Function_Continue", "luaDebugMode", "luaDeprecatedWarnings", "inChartEditor", "curBpm",
      "bpm", "scrollSpeed", "crochet", "stepCrochet", "songLength", "songName", "startedCountdown", "isStoryMode",
      "difficulty", "weekRaw", "week", "seenCutscene", "require", "cameraX", "cameraY", "screenWidth",
      "screenHeight", "curBeat", "curStep", "score", "misses", "hits", "rating", "ratingName", "ratingFC",
      "version", "inGameOver", "mustHitSection", "altAnim", "gfSection", "healthGainMult", "healthLossMult",
      "instakillOnMiss", "botPlay", "practice", "defaultPlayerStrumX0", "defaultPlayerStrumY0",
      "defaultOpponentStrumX0", "defaultOpponentStrumY0", "defaultPlayerStrumX1"};
  for (size_t i = 0; i < expectedStart.size(); ++i) EXPECT_EQ(globals[i].first, expectedStart[i]) << i;
  EXPECT_EQ(globals[56].first, "defaultOpponentStrumY3");
  const std::vector<std::string> expectedEnd = {
      "defaultBoyfriendX", "defaultBoyfriendY", "defaultOpponentX", "defaultOpponentY", "defaultGirlfriendX",
      "defaultGirlfriendY", "boyfriendName", "dadName", "gfName", "downscroll", "middlescroll", "framerate",
      "ghostTapping", "hideHud", "timeBarType", "scoreZoom", "cameraZoomOnBeat", "flashingLights", "noteOffset",
      "healthBarAlpha", "noResetButton", "lowQuality"};
  for (size_t i = 0; i < expectedEnd.size(); ++i) EXPECT_EQ(globals[57 + i].first, expectedEnd[i]) << i;

  // As a script sees them; a story week outside the week list reads nil.
  const int32_t storyWeek = PlayState::storyWeek;
  PlayState::storyWeek = 1000;
  // week comes last and goes through tostring: a bare nil there would vanish from the list instead
  // of showing as "nil".
  auto s = script("t/globals.lua", R"lua(
    function read()
      return {Function_Stop, Function_Continue, tostring(luaDebugMode), tostring(luaDeprecatedWarnings),
              bpm, songName, tostring(require), version, boyfriendName, dadName, framerate, timeBarType,
              defaultBoyfriendX, screenWidth, tostring(week)}
    end
  )lua");
  // Settings, sizes and the version are read from their C++ sources rather than written out, so
  // the check follows a changed value; the flags, the tempo and the song and character names are
  // fixed by the test.
  EXPECT_EQ(ask(*s, "read").toString(),
            "[1,0,false,true,120,scripted,false," + MainMenuState::veltrumEngineVersion + ",bf,bf," +
                std::to_string(ClientPrefs::framerate) + "," + ClientPrefs::timeBarType + "," +
                platform::rt::formatFloat(play->BF_X) + "," + std::to_string(flixel::FlxG::width) + ",nil]");
  // storyWeek is static, so without this the 1000 would carry over into later tests.
  PlayState::storyWeek = storyWeek;
}

TEST_F(GroovakLuaTest, TheHostFunctionsRegisterInTheirOrder) {
  startPlay();
  // Every host function with its registration number, in order.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {1, "addLuaScript"}, {2, "removeLuaScript"}, {3, "getProperty"}, {4, "setProperty"},
      {5, "getPropertyFromGroup"}, {6, "setPropertyFromGroup"}, {7, "removeFromGroup"},
      {8, "getPropertyFromClass"}, {9, "setPropertyFromClass"}, {10, "getObjectOrder"}, {11, "setObjectOrder"},
      {12, "doTweenX"}, {13, "doTweenY"}, {14, "doTweenAngle"}, {15, "doTweenAlpha"}, {16, "doTweenZoom"},
      {17, "doTweenColor"}, {18, "noteTweenX"}, {19, "noteTweenY"}, {20, "noteTweenAngle"},
      {21, "noteTweenDirection"}, {22, "mouseClicked"}, {23, "mousePressed"}, {24, "mouseReleased"},
      {25, "noteTweenAngle"}, {26, "noteTweenAlpha"}, {27, "cancelTween"}, {28, "runTimer"}, {29, "cancelTimer"},
      {30, "addScore"}, {31, "addMisses"}, {32, "addHits"}, {33, "setScore"}, {34, "setMisses"}, {35, "setHits"},
      {36, "setHealth"}, {37, "addHealth"}, {38, "getHealth"}, {39, "getColorFromHex"}, {40, "keyJustPressed"},
      {41, "keyPressed"}, {42, "keyReleased"}, {43, "addCharacterToList"}, {44, "precacheImage"},
      {45, "precacheSound"}, {46, "triggerEvent"}, {47, "startCountdown"}, {48, "endSong"}, {49, "restartSong"},
      {50, "exitSong"}, {51, "getSongPosition"}, {52, "getCharacterX"}, {53, "setCharacterX"},
      {54, "getCharacterY"}, {55, "setCharacterY"}, {56, "cameraSetTarget"}, {57, "cameraShake"},
      {58, "cameraFlash"}, {59, "cameraFade"}, {60, "setRatingPercent"}, {61, "setRatingName"},
      {62, "setRatingFC"}, {63, "getMouseX"}, {64, "getMouseY"}, {65, "characterPlayAnim"}, {66, "characterDance"},
      {67, "makeLuaSprite"}, {68, "makeAnimatedLuaSprite"}, {69, "makeGraphic"}, {70, "addAnimationByPrefix"},
      {71, "addAnimationByIndices"}, {72, "objectPlayAnimation"}, {73, "setScrollFactor"}, {74, "addLuaSprite"},
      {75, "setGraphicSize"}, {76, "scaleObject"}, {77, "updateHitbox"}, {78, "updateHitboxFromGroup"},
      {79, "removeLuaSprite"}, {80, "setObjectCamera"}, {81, "setBlendMode"}, {82, "screenCenter"},
      {83, "isColliding"}, {84, "getPixelColor"}, {85, "getRandomInt"}, {86, "getRandomFloat"},
      {87, "getRandomBool"}, {88, "startDialogue"}, {89, "startVideo"}, {90, "playMusic"}, {91, "playSound"},
      {92, "stopSound"}, {93, "pauseSound"}, {94, "resumeSound"}, {95, "soundFadeIn"}, {96, "soundFadeOut"},
      {97, "soundFadeCancel"}, {98, "getSoundVolume"}, {99, "setSoundVolume"}, {100, "getSoundTime"},
      {101, "setSoundTime"}, {102, "debugPrint"}, {103, "close"}, {104, "changePresence"}, {105, "makeLuaText"},
      {106, "setTextString"}, {107, "setTextSize"}, {108, "setTextWidth"}, {109, "setTextBorder"},
      {110, "setTextColor"}, {111, "setTextFont"}, {112, "setTextItalic"}, {113, "setTextAlignment"},
      {114, "getTextString"}, {115, "getTextSize"}, {116, "getTextFont"}, {117, "getTextWidth"},
      {118, "addLuaText"}, {119, "removeLuaText"}, {120, "luaSpriteMakeGraphic"},
      {121, "luaSpriteAddAnimationByPrefix"}, {122, "luaSpriteAddAnimationByIndices"},
      {123, "luaSpritePlayAnimation"}, {124, "setLuaSpriteCamera"}, {125, "setLuaSpriteScrollFactor"},
      {126, "scaleLuaSprite"}, {127, "getPropertyLuaSprite"}, {128, "setPropertyLuaSprite"}, {129, "musicFadeIn"},
      {130, "musicFadeOut"}, {131, "addChromaticAbberationEffect"}, {132, "addScanlineEffect"},
      {133, "addGrainEffect"}, {134, "addTiltshiftEffect"}, {135, "addVCREffect"}, {136, "addGlitchEffect"},
      {137, "addPulseEffect"}, {138, "addDistortionEffect"}, {139, "addInvertEffect"}, {140, "addGreyscaleEffect"},
      {141, "addGrayscaleEffect"}, {142, "add3DEffect"}, {143, "addBloomEffect"}, {144, "clearEffects"}};
  std::vector<std::pair<int32_t, std::string>> listed;
  for (const auto& r : GroovakLua::registrations()) listed.emplace_back(r.number, r.name);
  EXPECT_EQ(listed, expected);

  // Each is a function in onCreate; a name given twice counts once, and the
  // presence wrapper's changePresence comes after the list.
  std::string probe = "names = {}\nfunction onCreate()\n";
  // The names are looked up inside onCreate, as the top level runs before the host functions are
  // there. A name that is listed twice is asked for twice, so the result is as long as expected,
  // duplicates included.
  for (const auto& [number, name] : expected) probe += "  names[#names + 1] = type(" + name + ")\n";
  probe += "end\nfunction kinds() return names end\n";
  auto s = script("t/names.lua", probe);
  auto kinds = ask(*s, "kinds").asArray();
  ASSERT_EQ(kinds->get_length(), static_cast<int32_t>(expected.size()));
  for (const Value& kind : kinds->items) EXPECT_EQ(kind, Value("function"));
  // noteTweenAngle is registered as 20 and 25 but belongs here once, at its first place, so the
  // 144 entries shrink to 143 names. changePresence is already in the list as 104, so the
  // wrapper's repeat adds no name.
  std::vector<std::string> once;
  for (const auto& [number, name] : expected)
    if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
  if (std::find(once.begin(), once.end(), "changePresence") == once.end()) once.push_back("changePresence");
  EXPECT_EQ(s->get_registeredNames(), once);
}

TEST_F(GroovakLuaTest, TheLaterOfTwoRegistrationsIsInForce) {
  startPlay();
  int noteTweenAngles = 0;
  for (const auto& r : GroovakLua::registrations()) noteTweenAngles += std::string(r.name) == "noteTweenAngle";
  EXPECT_EQ(noteTweenAngles, 2);
  // The presence wrapper registers its changePresence after the list: a
  // script's call goes through it and reaches the presence.
  DiscordClient::forgetLastPresence();
  auto s = script("t/presence.lua", "function show() changePresence('In a lantern', 'lit', nil, false) end");
  ask(*s, "show");
  // The last presence was forgotten before the script ran, so a value here comes from its call.
  // The assertion also has to stand before the dereference below.
  ASSERT_TRUE(DiscordClient::get_lastPresence().has_value());
  EXPECT_EQ(DiscordClient::get_lastPresence()->details, "In a lantern");
}
