// Values across the Lua boundary with song play's policy: scalars, arrays
// and objects from script tables, host values into tables, and the bad
// input a script can build (deep nesting, cycles, sparse keys, numbers
// beyond 32 bits).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "platform/lua/LuaConvert.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using platform::lua::LuaConvert;
using platform::lua::LuaState;
using platform::rt::Value;
using platform::rt::ValueType;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// gtest builds a new fixture for each test, so globals set in one Lua state can't reach the next
// test. The trace list is shared, though, which is why SetUp empties it before a test counts
// lines.
class LuaConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    traces().clear();
    previous = platform::rt::Trace::setSink(&captureTrace);
  }
  void TearDown() override { platform::rt::Trace::setSink(previous); }

  // The value the expression gives, converted.
  Value eval(const std::string& expression) {
    std::string error;
    EXPECT_TRUE(state.loadString(expression, "=row", error)) << expression << ": " << error;
    EXPECT_EQ(state.call(0, 1, error), LuaState::Outcome::Ok) << expression << ": " << error;
    // Converted while the result is still on the stack: once popped, a table is free to be
    // collected. The depth check after the pop shows that neither the call nor the conversion left
    // anything behind.
    Value v = LuaConvert::fromLua(state.get(), -1);
    lua_pop(state.get(), 1);
    EXPECT_EQ(lua_gettop(state.get()), 0);
    return v;
  }
  // Pushes `v` as the global "v" and gives what `check` answers about it.
  std::string pushed(const Value& v, const std::string& check, bool* converted = nullptr) {
    // toLua has to push one value even when it answers false, because lua_setglobal takes the top
    // of the stack either way.
    bool ok = LuaConvert::toLua(state.get(), v);
    if (converted) *converted = ok;
    lua_setglobal(state.get(), "v");
    std::string error;
    EXPECT_TRUE(state.loadString("return " + check, "=check", error)) << error;
    EXPECT_EQ(state.call(0, 1, error), LuaState::Outcome::Ok) << error;
    // lua_tostring gives null for booleans as well as nil, so a bare `false` would read as "nil"
    // here. Checks on such values wrap them in tostring.
    std::string out = lua_tostring(state.get(), -1) ? lua_tostring(state.get(), -1) : "nil";
    lua_pop(state.get(), 1);
    return out;
  }

  LuaState state;
  platform::rt::Trace::Sink previous = nullptr;
};

struct Row {
  const char* lua;
  const char* text;
  ValueType type;
};

}  // namespace

TEST_F(LuaConvertTest, ScriptValuesArriveAsTheirHostKinds) {
  // The rows pin both edges of the Int range: -1 and 255 arrive as Int, -2 and 256 as Float
  // although they are whole. A string ends at its first zero byte. Missing keys in a short array
  // are filled with null and key 0 is dropped beside key 1, but a fractional or huge key makes a
  // Record, so one entry at 2000000000 doesn't ask for an array of that length.
  const std::vector<Row> rows = {
      {"7", "7", ValueType::Int},
      {"7.5", "7.5", ValueType::Float},
      {"255", "255", ValueType::Int},
      {"256", "256", ValueType::Float},
      {"-1", "-1", ValueType::Int},
      {"-2", "-2", ValueType::Float},
      {"true", "true", ValueType::Bool},
      {"nil", "null", ValueType::Null},
      {"'a\\0b'", "a", ValueType::String},
      {"{10, 20, 30}", "[10,20,30]", ValueType::Array},
      {"{[3] = 'c'}", "[null,null,c]", ValueType::Array},
      {"{[0] = 'z', 'a'}", "[a]", ValueType::Array},
      {"{}", "[]", ValueType::Array},
      {"{{1, 2}, {3}}", "[[1,2],[3]]", ValueType::Array},
      {"{[1.5] = true}", "{1.5: true}", ValueType::Record},
      {"{[2000000000] = 1}", "{2000000000: 1}", ValueType::Record},
      {"{[4000000000] = 1}", "{4000000000: 1}", ValueType::Record},
  };
  for (const Row& row : rows) {
    Value v = eval(std::string("return ") + row.lua);
    // The text alone can't tell the kinds apart: a Float 256 prints as "256", just as an Int
    // would.
    EXPECT_EQ(v.toString(), row.text) << row.lua;
    EXPECT_EQ(v.type(), row.type) << row.lua;
  }
  // One string key is enough to make the whole table a Record, and the positional 'a' then sits
  // under the text key "1".
  Value mixed = eval("return {x = 1, 'a'}");
  ASSERT_TRUE(mixed.isRecord());
  EXPECT_EQ(mixed.get("1"), Value("a"));
  EXPECT_EQ(mixed.get("x"), Value(1));
  EXPECT_EQ(mixed.asRecord()->size(), 2);
  EXPECT_TRUE(traces().empty());
}

TEST_F(LuaConvertTest, ValuesWithoutHostFormBecomeNullWithOneTraceEach) {
  Value v = eval("return {1, function() end, 3}");
  // The function's slot is kept as null, so the 3 after it doesn't move down an index.
  EXPECT_EQ(v.toString(), "[1,null,3]");
  ASSERT_EQ(traces().size(), 1u);
  EXPECT_EQ(traces()[0], "return value not supported\n");
  traces().clear();
  EXPECT_TRUE(eval("return coroutine.create(function() end)").isNull());
  EXPECT_EQ(traces().size(), 1u);
}

TEST_F(LuaConvertTest, DeepAndCyclicTablesStopAtNull) {
  // 70 levels: the 65th level and below become null, with one line.
  Value deep = eval("local t = 1 for i = 1, 70 do t = {t} end return t");
  int levels = 0;
  // Follows the first element down until something is not an array. The null put in place of the
  // 65th table ends the walk, so 64 tables are counted out of 70.
  for (Value at = deep; at.isArray(); at = at.asIArray()->read(0)) ++levels;
  EXPECT_EQ(levels, 64);
  EXPECT_EQ(traces().size(), 1u);
  traces().clear();
  // The table meets itself twice, directly under `self` and one level down inside `list`. Only
  // those places become null; the rest of both tables survives.
  Value cyclic = eval("local t = {name = 'loop'} t.self = t t.list = {t, 2} return t");
  ASSERT_TRUE(cyclic.isRecord());
  EXPECT_TRUE(cyclic.get("self").isNull());
  EXPECT_EQ(cyclic.get("list").toString(), "[null,2]");
  EXPECT_EQ(cyclic.get("name"), Value("loop"));
  EXPECT_EQ(traces().size(), 2u) << "one line for each place the table met itself";
  traces().clear();
  // The same table twice side by side is no cycle.
  EXPECT_EQ(eval("local s = {1} return {s, s}").toString(), "[[1],[1]]");
  EXPECT_TRUE(traces().empty());
}

TEST_F(LuaConvertTest, NumbersTakenAsIntWrapOrSaturate) {
  struct IntRow {
    double n;
    int32_t expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Fractions are cut towards zero. Whole numbers from 2^31 up to 2^32 - 1 wrap as 32-bit
  // patterns: 4294957216 - 4294967296 = -10080. From 2^32 on, or with a fraction past the int
  // range as in 2147483648.5, the result stays at the nearest limit, and NaN gives 0.
  for (const IntRow& row : std::vector<IntRow>{{3.9, 3},
                                               {-3.9, -3},
                                               {nan, 0},
                                               {2147483647.0, 2147483647},
                                               {2147483648.0, -2147483647 - 1},
                                               {4294967295.0, -1},
                                               {4294957216.0, -10080},  // 0xFFFFD8A0
                                               {4294967296.0, 2147483647},
                                               {2147483648.5, 2147483647},
                                               {1e20, 2147483647},
                                               {-2147483648.0, -2147483647 - 1},
                                               {-1e20, -2147483647 - 1},
                                               {inf, 2147483647},
                                               {-inf, -2147483647 - 1}})
    EXPECT_EQ(LuaConvert::toInt(row.n), row.expected) << row.n;
}

TEST_F(LuaConvertTest, HostValuesArriveAsLuaValues) {
  // Host index 0 becomes Lua key 1. The expected text is "1", "nil" and "3", followed by 1, the
  // length of the key text "3" that next gives.
  auto array = platform::rt::Array::of({Value(1), Value(), Value(3)});
  EXPECT_EQ(pushed(Value(array), "tostring(v[1]) .. tostring(v[2]) .. tostring(v[3]) .. #tostring(next(v, 1))"),
            "1nil31") << "key 2 is absent: the key after 1 is 3";
  EXPECT_EQ(pushed(Value(platform::rt::Record::of({{"a", Value("b")}})), "v.a"), "b");
  EXPECT_EQ(pushed(Value(7), "tostring(v)"), "7");
  EXPECT_EQ(pushed(Value(0.5), "tostring(v)"), "0.5");
  EXPECT_EQ(pushed(Value(false), "tostring(v)"), "false");
  EXPECT_EQ(pushed(Value(), "tostring(v)"), "nil");
  // Starts as true so that the false checked below can only come from toLua. A host object has no
  // Lua form here: nil is pushed in its place and one line is traced.
  bool converted = true;
  auto object = platform::rt::make<platform::rt::Object>();
  EXPECT_EQ(pushed(Value(object), "tostring(v)", &converted), "nil");
  EXPECT_FALSE(converted);
  EXPECT_EQ(traces().size(), 1u);
  EXPECT_EQ(lua_gettop(state.get()), 0);
}
