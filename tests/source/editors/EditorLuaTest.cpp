// The test play's note-type scripts: the editor's value conversion (every
// number a Float, nothing pushed for a value without Lua form, no values for
// a null result), start-up failures alerting once, the globals and the nine
// host functions on a running test play, the six-argument limit, and the
// scripts the test play starts from the chart's note types.
#include "editors/EditorLua.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "Conductor.h"
#include "DiscordClient.h"
#include "PlayState.h"
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "engine/core/FlxSprite.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "source/LuaTestSupport.h"

using editors::EditorLua;
using editors::EditorLuaConversion;
using editors::EditorPlayState;
using luatest::alerts;
using platform::lua::LuaConvert;
using platform::lua::LuaConvertPolicy;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace editor_lua_test {

// The fixture scripts of the tests' note-type folder.
const char* const kFieldsScript = R"lua(
  seenAtTop = curBpm
  function onCreate()
    waiting = getProperty('unspawnNotes.length')
    firstType = getPropertyFromGroup('unspawnNotes', 0, 'noteType')
    comboKind = type(getProperty('combo'))
    setProperty('combo', 41.9)
    setProperty('songHits', 7)
    setProperty('strumLine.alpha', 0.5)
    nothingThere = getProperty('noSuchField.x')
    setProperty('noSuchField.x', 3)
    sprite = getProperty('strumLine')
    colours = {getColorFromHex('FF0000'), getColorFromHex('0x00FF00'), getColorFromHex(''), getColorFromHex('#FF0000')}
    counted = select('#', getProperty('strumLine'))
    setProperty('noSuchName', 1)
    afterError = true
  end
)lua";
// The parameter list opened here is closed nowhere, so the text fails to parse and no line of it
// runs.
const char* const kSyntaxScript = "function onCreate(\n  this is not lua\n";
// 'combo' and the five numbers make six arguments. The two flags stand on either side of that
// call, so a test can tell a script that stopped there (reached set, afterCall still nil) from one
// that did not run at all.
const char* const kSixArgumentsScript = R"lua(
  function onCreate()
    reached = true
    getProperty('combo', 1, 2, 3, 4, 5)
    afterCall = true
  end
)lua";

// EditorLua is made from a path, so the scripts are written to disk before a test body runs. Tests
// that need a game around the script call openTestPlay() first; some others make a bridge with no
// test play opened.
class EditorLuaTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    // One beat is 60000 / 120 = 500 ms, the value the crochet global is checked against.
    Conductor::changeBPM(120);
    gametest::writeFile("mods/custom_notetypes/Field Note.lua", kFieldsScript);
    gametest::writeFile("mods/custom_notetypes/Broken Note.lua", kSyntaxScript);
    gametest::writeFile("mods/custom_notetypes/Greedy Note.lua", kSixArgumentsScript);
  }
  void TearDown() override {
    // The test play is replaced by an empty state while the base fixture still stands, and then
    // the reference held here is dropped. A test that opened none has nothing to replace.
    if (testPlay) game.show(make<flixel::FlxState>());
    testPlay = nullptr;
    DiscordClient::forgetLastPresence();
    LuaTest::TearDown();
  }
  // A test play on a chart whose notes carry `types`, one note each.
  Ref<EditorPlayState> openTestPlay(const std::vector<std::string>& types = {}, double startPos = 0) {
    // Two notes without a type come first whatever `types` holds, so a script that reads position
    // 0 of the waiting notes meets an untyped one.
    std::string notes = "[9000, 0, 0], [9100, 1, 0]";
    int at = 9200;
    // `at` is raised before it is used: the first named type lands at 9300, the second at 9400.
    // The name goes into the JSON text unescaped, so a quote or a backslash in it would spoil the
    // chart.
    for (const std::string& t : types) notes += ", [" + std::to_string(at += 100) + ", 0, 0, \"" + t + "\"]";
    // The chart has to stand in the static field before the state is made, as the constructor is
    // handed the start time and nothing else.
    PlayState::SONG = luatest::chart("Lua Run", notes);
    testPlay = game.show(make<EditorPlayState>(startPos));
    return testPlay;
  }
  static Value global(EditorLua& lua, const char* name) {
    lua_State* L = lua.get_lua();
    lua_getglobal(L, name);
    // With the editor's policy a script's number comes back as a Float and an unset global as
    // null, which is what the isNull() checks rest on.
    Value v = LuaConvert::fromLua(L, -1, LuaConvertPolicy::editor());
    // The conversion leaves the value where it was, so it is popped here to keep the bridge's own
    // stack level.
    lua_pop(L, 1);
    return v;
  }
  // A bridge over `code` in a file of its own.
  Ref<EditorLua> bridge(const std::string& code, const char* name = "mods/custom_notetypes/probe.lua") {
    // Repeated calls with the default name overwrite the same probe file. That works because the
    // constructor below reads and runs the script at once.
    gametest::writeFile(name, code);
    return make<EditorLua>(name);
  }
  int tracesContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }

  gametest::TraceCapture capture;
  // Kept besides the returned reference so that TearDown can see whether a test play was opened.
  Ref<EditorPlayState> testPlay;
};

// Runs `chunk` in a bare state and converts its one result.
Value convertedResult(const char* chunk, const LuaConvertPolicy& policy = LuaConvertPolicy::editor()) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  Value out;
  // A chunk that fails to load or run leaves `out` null, the same as a chunk that returned nil.
  // The conversion must come before lua_close, which frees the strings and tables it reads.
  if (luaL_dostring(L, chunk) == 0) out = LuaConvert::fromLua(L, -1, policy);
  lua_close(L);
  return out;
}

}  // namespace editor_lua_test

using editor_lua_test::convertedResult;
using editor_lua_test::EditorLuaTest;

// The cases mark the border between list and record. Small whole-number keys give an Array: [2]
// alone makes two items with a null first, and key 0 is dropped. A string or fractional key turns
// the whole table into a Record with its keys as text. So does the lone key 1000000000, which as a
// list would need a billion items.
TEST_F(EditorLuaTest, ScriptTablesConvertByTheirKeys) {
  struct Case {
    const char* chunk;
    const char* json;
  };
  const std::vector<Case> cases = {
      {"return {}", "[]"},
      {"return {10, 20, 30}", "[10.0,20.0,30.0]"},
      {"return {[2] = 'b'}", "[null,\"b\"]"},
      {"return {[0] = 'x', [1] = 'y'}", "[\"y\"]"},
      {"return {1, 2, x = 'z'}", "{\"1\":1.0,\"2\":2.0,\"x\":\"z\"}"},
      {"return {[1.5] = 'half'}", "{\"1.5\":\"half\"}"},
      {"return {f = function() end, g = 1}", "{\"f\":null,\"g\":1.0}"},
      {"return 'ab\\0cd'", "\"ab\""},
      {"return {[1000000000] = 1}", "{\"1000000000\":1.0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    Value v = convertedResult(c.chunk);
    Value expected = platform::rt::Json::parse(c.json);
    if (expected.isRecord()) {
      ASSERT_TRUE(v.isRecord());
      for (const auto& [name, field] : expected.asRecord()->fields())
        EXPECT_EQ(v.get(name).toString(), field.toString()) << name;
      // The loop above looks up expected names only, so an extra field in the converted record
      // would show up just in this count.
      EXPECT_EQ(v.asRecord()->fields().size(), expected.asRecord()->fields().size());
    } else if (expected.isArray()) {
      ASSERT_TRUE(v.isArray());
      ASSERT_EQ(v.asArray()->items.size(), expected.asArray()->items.size());
      for (size_t i = 0; i < v.asArray()->items.size(); ++i) {
        EXPECT_EQ(v.asArray()->items[i].isNull(), expected.asArray()->items[i].isNull()) << i;
        if (!expected.asArray()->items[i].isNull()) {
          EXPECT_EQ(v.asArray()->items[i].toString(), expected.asArray()->items[i].toString()) << i;
          // A Float without a fraction prints like an Int, so equal text does not tell the two
          // number kinds apart and the kind is checked by itself.
          if (v.asArray()->items[i].isNumber()) {
            EXPECT_TRUE(v.asArray()->items[i].isFloat()) << "always a Float";
          }
        }
      }
    } else {
      // Reached by the text case alone: the string stops at its zero byte, so the part after it is
      // lost.
      EXPECT_EQ(v.toString(), expected.toString());
    }
  }
  EXPECT_EQ(gametest::countTraces("return value not supported\n"), 1) << "once, for the function";
  EXPECT_TRUE(convertedResult("return 3").isFloat());
  EXPECT_TRUE(convertedResult("return 3", LuaConvertPolicy::songPlay()).isInt()) << "song play keeps its small Ints";
}

TEST_F(EditorLuaTest, HostValuesWithoutLuaFormPushNothingAndLeaveTheStackBalanced) {
  // A state without libraries is enough, as no script runs here: values are pushed and read
  // straight on the Lua stack.
  lua_State* L = luaL_newstate();
  auto sprite = make<flixel::FlxSprite>();
  // [1, null, 3]: keys 1 and 3 only.
  ASSERT_TRUE(LuaConvert::toLua(L, Value(Array::of({Value(1), Value(), Value(3)})), LuaConvertPolicy::editor()));
  lua_rawgeti(L, -1, 2);
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  lua_rawgeti(L, -1, 3);
  EXPECT_EQ(lua_tonumber(L, -1), 3);
  lua_pop(L, 2);
  EXPECT_EQ(lua_gettop(L), 0);
  // A sprite alone pushes nothing; inside a table its key goes too.
  EXPECT_FALSE(LuaConvert::toLua(L, Value(sprite), LuaConvertPolicy::editor()));
  EXPECT_EQ(lua_gettop(L), 0);
  auto record = platform::rt::Record::of({{"a", Value(1)}, {"s", Value(sprite)}, {"z", Value("last")}});
  // False means that some part had no Lua form, not that the stack is as before: the table with
  // the remaining fields has been pushed, and the caller must pop it. Field z comes after the
  // sprite and shows that the conversion went on past it.
  EXPECT_FALSE(LuaConvert::toLua(L, Value(record), LuaConvertPolicy::editor()));
  ASSERT_EQ(lua_gettop(L), 1);
  lua_getfield(L, 1, "z");
  EXPECT_STREQ(lua_tostring(L, -1), "last");
  lua_getfield(L, 1, "s");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 3);
  // The sprite at the front leaves key 1 empty and the number keeps key 2; items do not move down
  // to close the gap.
  EXPECT_FALSE(LuaConvert::toLua(L, Value(Array::of({Value(sprite), Value(2)})), LuaConvertPolicy::editor()));
  EXPECT_EQ(lua_gettop(L), 1);
  lua_rawgeti(L, -1, 2);
  EXPECT_EQ(lua_tonumber(L, -1), 2);
  lua_pop(L, 2);
  // Song play's policy keeps pushing nil in its place.
  EXPECT_FALSE(LuaConvert::toLua(L, Value(sprite), LuaConvertPolicy::songPlay()));
  // Song play returns the same false but leaves one nil on the stack, so the two policies need
  // different clean-up from the caller.
  EXPECT_EQ(lua_gettop(L), 1);
  lua_close(L);
}

// In these rows the bool is true exactly where the int is not zero, so 0.4 truncates to 0 and
// reads as false. Text is read up to the first character that does not fit: "2.5e1x" is 2 as an
// int, which stops at the point, but 25 as a float, which takes the exponent.
TEST_F(EditorLuaTest, ParametersTakeTheDeclaredKinds) {
  struct Case {
    Value v;
    int32_t asInt;
    double asFloat;
    bool asBool;
    const char* asText;
  };
  const std::vector<Case> cases = {
      {Value(3.9), 3, 3.9, true, "3.9"},   {Value(-3.9), -3, -3.9, true, "-3.9"},
      {Value(0.4), 0, 0.4, false, "0.4"},  {Value(true), 1, 1, true, "true"},
      {Value(false), 0, 0, false, "false"}, {Value("  -12px"), -12, -12, true, "  -12px"},
      {Value("2.5e1x"), 2, 25, true, "2.5e1x"}, {Value("abc"), 0, 0, false, "abc"},
      {Value("0x10"), 0, 0, false, "0x10"},  {Value(300.0), 300, 300, true, "300"},
      {Value(), 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.toString());
    EXPECT_EQ(EditorLuaConversion::from<int32_t>(c.v), c.asInt);
    EXPECT_DOUBLE_EQ(EditorLuaConversion::from<double>(c.v), c.asFloat);
    EXPECT_EQ(EditorLuaConversion::from<bool>(c.v), c.asBool);
    EXPECT_EQ(EditorLuaConversion::from<std::string>(c.v), c.asText);
  }
  EXPECT_EQ(EditorLuaConversion::from<std::optional<bool>>(Value()), std::nullopt) << "null takes the default";
}

TEST_F(EditorLuaTest, HexColoursReadAsScriptsWroteThem) {
  struct Case {
    const char* text;
    int32_t colour;
  };
  // Six bare digits get a full alpha in front: 0xFFFF0000 as a signed 32-bit number is -65536.
  // Text with its own 0x is taken as it stands, so 0x00FF00 stays 65280 with no alpha. Ten digits
  // do not fit in 32 bits and still read as -1, with all bits set.
  for (const Case& c : std::vector<Case>{{"FF0000", -65536},
                                         {"0x00FF00", 65280},
                                         {"", 255},
                                         {"#FF0000", 255},
                                         {"0xFFFFFFFFFF", -1},
                                         {"  ", 255}})
    EXPECT_EQ(EditorLua::colorFromHex(c.text), c.colour) << c.text;
}

TEST_F(EditorLuaTest, TheFieldsScriptReadsAndWritesTheTestPlay) {
  auto play = openTestPlay();
  // Making the bridge runs the top level and then onCreate, so the checks below follow with no
  // call from the test.
  auto lua = make<EditorLua>("mods/custom_notetypes/Field Note.lua");
  ASSERT_FALSE(lua->get_closed());
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(gametest::countTraces("Lua file loaded successfully:mods/custom_notetypes/Field Note.lua"), 1);
  EXPECT_TRUE(global(*lua, "seenAtTop").isNull()) << "globals come after the top level";
  EXPECT_DOUBLE_EQ(global(*lua, "waiting").asFloat(), static_cast<double>(play->unspawnNotes.size()));
  EXPECT_EQ(global(*lua, "firstType").isNull(), true) << "the first note has no type";
  EXPECT_EQ(global(*lua, "comboKind").asString(), "number");
  EXPECT_EQ(play->combo, 41) << "a Float into an Int field truncates";
  EXPECT_EQ(play->songHits, 7);
  EXPECT_DOUBLE_EQ(play->strumLine->alpha, 0.5);
  // A dotted path that leads nowhere reads as nil, and a write to it is passed over: the script
  // goes on to set its colours. The single unknown name near its end is what raises an error.
  EXPECT_TRUE(global(*lua, "nothingThere").isNull());
  EXPECT_TRUE(global(*lua, "sprite").isNull()) << "a sprite has no Lua form";
  EXPECT_DOUBLE_EQ(global(*lua, "counted").asFloat(), 0) << "no values at all, not one nil";
  Value colours = global(*lua, "colours");
  ASSERT_TRUE(colours.isArray());
  std::vector<double> got;
  for (const Value& v : colours.asArray()->items) got.push_back(v.asFloat());
  EXPECT_EQ(got, (std::vector<double>{-65536, 65280, 255, 255}));
  // The unknown single name ended onCreate with an error, traced once.
  EXPECT_TRUE(global(*lua, "afterError").isNull());
  EXPECT_EQ(tracesContaining("onCreate"), 1);
  EXPECT_TRUE(alerts().empty()) << "event errors are traced, not alerted";
}

TEST_F(EditorLuaTest, TheGlobalsOfTheEditor) {
  // The fixture holds the test play, so it stays in force although the return value is dropped
  // here.
  openTestPlay();
  auto lua = bridge("function onCreate() end");
  ASSERT_FALSE(lua->get_closed());
  EXPECT_EQ(global(*lua, "Function_Stop").asFloat(), 1);
  EXPECT_EQ(global(*lua, "Function_Continue").asFloat(), 0);
  EXPECT_TRUE(lua->getBool("inChartEditor"));
  EXPECT_DOUBLE_EQ(global(*lua, "curBpm").asFloat(), 120);
  EXPECT_DOUBLE_EQ(global(*lua, "crochet").asFloat(), 500);
  EXPECT_EQ(global(*lua, "songName").asString(), "Lua Run");
  EXPECT_DOUBLE_EQ(global(*lua, "screenWidth").asFloat(), 1280);
  for (const char* name : {"defaultPlayerStrumX", "defaultPlayerStrumY", "defaultOpponentStrumX", "defaultOpponentStrumY"})
    for (int lane = 0; lane < 4; ++lane)
      EXPECT_DOUBLE_EQ(global(*lua, (name + std::to_string(lane)).c_str()).asFloat(), 0) << name << lane;
  EXPECT_FALSE(lua->getBool("downscroll"));
  // An unset global reads as false, so getBool alone cannot tell a missing flag from a cleared
  // one.
  EXPECT_FALSE(lua->getBool("noSuchGlobal"));
  // The nine functions in their order, then the presence client's.
  EXPECT_EQ(EditorLua::hostFunctionNames(),
            (std::vector<std::string>{"getProperty", "setProperty", "getPropertyFromGroup", "setPropertyFromGroup",
                                      "removeFromGroup", "getColorFromHex", "setGraphicSize", "scaleObject",
                                      "updateHitbox"}));
  lua_State* L = lua->get_lua();
  // The presence function is not in the list above, so it is looked up in the Lua state itself.
  lua_getglobal(L, "changePresence");
  EXPECT_TRUE(lua_iscfunction(L, -1));
  lua_pop(L, 1);
}

TEST_F(EditorLuaTest, ASyntaxErrorAlertsOnceAndLeavesTheBridgeClosed) {
  auto lua = make<EditorLua>("mods/custom_notetypes/Broken Note.lua");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Error on .LUA script!");
  EXPECT_NE(alerts()[0].message.find("Broken Note.lua"), std::string::npos);
  EXPECT_EQ(tracesContaining("Error on .LUA script! "), 1);
  EXPECT_EQ(tracesContaining("Lua file loaded successfully:"), 0);
  EXPECT_TRUE(lua->get_closed());
  // A closed bridge answers 0, the value of Function_Continue, and ignores what is set on it, so a
  // caller goes on as if the script had nothing to say.
  EXPECT_EQ(lua->call("onCreate", make<Array>()).toString(), "0");
  lua->set("x", Value(1));
  EXPECT_FALSE(lua->getBool("x"));
}

TEST_F(EditorLuaTest, FailedRunsAreAlwaysReported) {
  struct Case {
    const char* name;
    const char* code;
    const char* message;
  };
  // Host functions are not there yet while the top level runs, so the first case fails on
  // getProperty. The second raises a table, which has no text of its own to report, and the third
  // ends because the bridge cuts the loop off.
  const std::vector<Case> cases = {
      {"a top-level host call", "getProperty('combo')", "getProperty"},
      {"a raised table", "error({code = 1})", "(error object is a table value)"},
      {"a loop without end", "while true do end", "ran too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Alerts gather over the loop; cleared here, the count of one belongs to the current case.
    alerts().clear();
    auto lua = bridge(c.code);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_NE(alerts()[0].message.find(c.message), std::string::npos) << alerts()[0].message;
    EXPECT_TRUE(lua->get_closed());
  }
}

TEST_F(EditorLuaTest, SixArgumentsFailTheCallBeforeTheFunctionRuns) {
  auto play = openTestPlay();
  play->combo = 3;
  auto lua = make<EditorLua>("mods/custom_notetypes/Greedy Note.lua");
  // An error inside onCreate leaves the bridge open, unlike a failure of the top level.
  ASSERT_FALSE(lua->get_closed());
  EXPECT_TRUE(lua->getBool("reached"));
  EXPECT_FALSE(lua->getBool("afterCall"));
  EXPECT_EQ(tracesContaining("> 5 arguments is not supported"), 1);
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(play->combo, 3);
}

TEST_F(EditorLuaTest, EventCallsAndTheirResults) {
  openTestPlay();
  auto lua = bridge(R"lua(
    function five() return 5 end
    function text() return 'hi' end
    function fn() return function() end end
    function fails() error('boom') end
    function fewer(a, b) return getPropertyFromGroup('notes') end
    notAFunction = 3
  )lua");
  ASSERT_FALSE(lua->get_closed());
  auto none = make<Array>();
  EXPECT_EQ(lua->call("onCreate", none).toString(), "0") << "no onCreate: Function_Continue";
  EXPECT_DOUBLE_EQ(lua->call("five", none).asFloat(), 5);
  EXPECT_EQ(lua->call("text", none).asString(), "hi");
  EXPECT_EQ(lua->call("fn", none).toString(), "0") << "a function is no allowed result";
  // A call that raises gives null, whereas a missing function or a result of a kind that is not
  // allowed gives 0.
  EXPECT_TRUE(lua->call("fails", none).isNull());
  // The name exists but holds a number, so this counts as a failed call and not as a missing
  // function.
  EXPECT_TRUE(lua->call("notAFunction", none).isNull());
  EXPECT_TRUE(lua->call("fewer", none).isNull()) << "missing parameters read as 0 and no text";
  // Seven calls, some of them failed, have to leave nothing behind, or the stack would grow with
  // the events of a song.
  EXPECT_EQ(lua_gettop(lua->get_lua()), 0);
  // Stopping twice must do no harm, and a stopped bridge answers 0 even for a function that worked
  // before.
  lua->stop();
  lua->stop();
  EXPECT_TRUE(lua->get_closed());
  EXPECT_EQ(lua->call("five", none).toString(), "0");
}

TEST_F(EditorLuaTest, GroupsAndListsByPosition) {
  // From 8 s: the first notes come onto the field within a few frames.
  auto play = openTestPlay({}, 8000);
  game.frames(5);
  ASSERT_GE(play->notes->members.size(), 1u);
  const size_t fieldBefore = play->notes->members.size();
  // Held here because the script takes the note out of its group, and the test still reads its
  // offset and its life afterwards.
  Ref<Note> first = play->notes->members[0];
  // keysArray is a list of lists, so the third argument is a position there, while for a group it
  // is a field name.
  auto lua = bridge(R"lua(
    function onCreate()
      fromGroup = getPropertyFromGroup('notes', 0, 'strumTime')
      pastEnd = getPropertyFromGroup('notes', 99, 'strumTime')
      fromList = getPropertyFromGroup('keysArray', 0, 0)
      setPropertyFromGroup('notes', 0, 'offsetX', 12)
      removeFromGroup('notes', 0, true)
      removeFromGroup('notes', 0)
    end
  )lua");
  EXPECT_DOUBLE_EQ(global(*lua, "fromGroup").asFloat(), first->strumTime);
  EXPECT_TRUE(global(*lua, "pastEnd").isNull());
  EXPECT_DOUBLE_EQ(global(*lua, "fromList").asFloat(), play->keysArray[0][0]);
  EXPECT_DOUBLE_EQ(first->offsetX, 12);
  // Both removals name position 0: the second takes out the note that moved up after the first, if
  // the field held two.
  EXPECT_EQ(play->notes->members.size(), fieldBefore >= 2 ? fieldBefore - 2 : 0);
  EXPECT_TRUE(first->get_alive()) << "kept: only taken out";
}

TEST_F(EditorLuaTest, SpritesAreSizedScaledAndBoxed) {
  auto play = openTestPlay();
  auto lua = bridge(R"lua(
    function onCreate()
      setGraphicSize('strumLine', 2560)
      big = getProperty('strumLine.scale.x')
      scaleObject('strumLine', 0.5, 3)
      updateHitbox('combo')
    end
  )lua");
  // 2560 over the strum line's own width of 1280 gives a scale of 2.
  EXPECT_DOUBLE_EQ(global(*lua, "big").asFloat(), 2) << "the other side follows";
  EXPECT_DOUBLE_EQ(play->strumLine->scale->x, 0.5);
  EXPECT_DOUBLE_EQ(play->strumLine->scale->y, 3);
  EXPECT_DOUBLE_EQ(play->strumLine->get_height(), 30);
}

TEST_F(EditorLuaTest, TheTestPlayStartsOneBridgePerScriptedTypeAndClosesThem) {
  auto play = openTestPlay({"Field Note", "Broken Note", "../Field Note", "No Script"});
  EXPECT_EQ(alerts().size(), 1u) << "the broken one";
  EXPECT_EQ(gametest::countTraces("Lua file loaded successfully:mods/custom_notetypes/Field Note.lua"), 1);
  EXPECT_EQ(play->songHits, 7) << "the fields script ran its onCreate";
  // The two are the field script and the broken one, whose closed bridge is still listed. The name
  // with a path in it and the type without a file add none.
  ASSERT_EQ(play->luaArray.size(), 2u);
  // This copy keeps the bridges alive after the test play has emptied its own list, so they can be
  // checked as closed and not merely dropped.
  auto kept = play->luaArray;
  game.seconds(0.2);
  EXPECT_TRUE(play->luaArray.empty());
  for (const auto& lua : kept) EXPECT_TRUE(lua->get_closed());
  // A name with a slash of either kind gives no path, so a note type from a chart stands for a
  // file directly in mods/custom_notetypes.
  EXPECT_EQ(EditorLua::scriptFor("../Field Note"), std::nullopt);
  EXPECT_EQ(EditorLua::scriptFor("a/b"), std::nullopt);
  EXPECT_EQ(EditorLua::scriptFor("a\\b"), std::nullopt);
  EXPECT_EQ(EditorLua::scriptFor("Field Note").value_or(""), "mods/custom_notetypes/Field Note.lua");
}
