// The script bridges of song play and of the chart editor share their event
// calls and host-function calls and differ by their rules: which numbers
// arrive as Int, whether a host function's null result reaches the script
// as nil or as no value at all, and what a failed event answers.
#include "ScriptBridge.h"

#include <gtest/gtest.h>

#include <string>

#include "GroovakLua.h"
#include "LuaTestSupport.h"
#include "editors/EditorLua.h"
#include "platform/runtime/Callable.h"

using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace script_bridge_test {

const char* const kProbe = R"lua(
  function echo(v) return v end
  function counted() return select('#', nothing()) end
  function failing() error('broken on purpose') end
  function giveFunction() return print end
)lua";

class ScriptBridgeTest : public luatest::LuaTest {
 protected:
  Ref<ScriptBridge> songPlayBridge() {
    auto s = script("mods/scripts/probe.lua", kProbe, false);
    s->addCallback("nothing", Callable::from([] { return Value(); }));
    return s;
  }
  Ref<ScriptBridge> editorBridge() {
    gametest::writeFile("mods/custom_notetypes/probe.lua", kProbe);
    auto s = make<editors::EditorLua>("mods/custom_notetypes/probe.lua");
    s->addCallback("nothing", Callable::from([] { return Value(); }));
    return s;
  }
};

TEST_F(ScriptBridgeTest, TheBridgesDifferOnlyByTheirRules) {
  struct Case {
    const char* bridge;
    Ref<ScriptBridge> script;
    bool smallWholeNumberIsInt;
    int nullResultValues;
    Value failedAnswer;
  };
  const Case cases[] = {
      {"song play", songPlayBridge(), true, 1, Value(SongScript::Function_Continue)},
      {"chart editor", editorBridge(), false, 0, Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bridge);
    ASSERT_FALSE(c.script->get_closed());
    const Value seven = c.script->call("echo", Array::of({Value(7)}));
    EXPECT_EQ(seven.isInt(), c.smallWholeNumberIsInt);
    EXPECT_DOUBLE_EQ(seven.asFloat(), 7);
    EXPECT_TRUE(c.script->call("echo", Array::of({Value(300)})).isFloat()) << "past the small range, a Float";
    EXPECT_DOUBLE_EQ(c.script->call("counted", make<Array>()).asFloat(), c.nullResultValues);
    EXPECT_EQ(c.script->call("failing", make<Array>()), c.failedAnswer);
    EXPECT_EQ(c.script->call("giveFunction", make<Array>()), Value(SongScript::Function_Continue));
    EXPECT_EQ(c.script->call("notDefined", make<Array>()), Value(SongScript::Function_Continue));
    c.script->set("flag", Value("true"));
    EXPECT_TRUE(c.script->getBool("flag"));
    c.script->set("flag", Value(1));
    EXPECT_FALSE(c.script->getBool("flag"));
    c.script->stop();
    EXPECT_EQ(c.script->call("echo", Array::of({Value(7)})), Value(SongScript::Function_Continue));
  }
}

}  // namespace script_bridge_test
