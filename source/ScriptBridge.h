#pragma once
// What every Lua script bridge of the game shares: the sandboxed LuaJIT
// state, the event call (arguments pushed, the protected call, the answer
// taken back), globals written and read, and the general form of a host
// function call (at most five arguments, converted, one result). How values
// cross, numbers above all, is the bridge's rule set: song play's scripts
// and the chart editor's note-type scripts differ only there and in what
// they report.
//
// A failed event call is the bridge's own to answer and report
// (eventFailed, eventAborted); the bridge closes a script that ran too long.

#include <memory>
#include <string>
#include <string_view>

#include "SongScript.h"
#include "platform/lua/LuaConvert.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Value.h"

class ScriptBridge : public SongScript, public platform::lua::LuaHost {
  RT_DECLARE_CLASS(ScriptBridge, SongScript)
 public:
  using Value = platform::rt::Value;

  struct Rules {
    // Numbers (which whole numbers arrive as Int), table limits, and what a
    // host value without Lua form becomes.
    const platform::lua::LuaConvertPolicy* values;
    // A null host-function result reaches the script as nil (true) or as no
    // values at all (false).
    bool nullResultAsNil;
  };
  static const Rules& songPlayRules();
  static const Rules& editorRules();

  // Sets the global; a value without Lua form that pushes nothing leaves it
  // as it was. Nothing once closed.
  void set(const std::string& variable, const Value& value) override;
  // True when the global, turned into text, is "true" (the boolean or the
  // string); false once closed.
  bool getBool(const std::string& variable);
  bool get_closed() const override;
  // The state; null before it exists, after a failed start and after stop.
  lua_State* get_lua() const;
  platform::lua::LuaState* get_luaState() const { return _lua.get(); }
  // Nil, boolean, number, string and table are event results a caller can use.
  static bool resultIsAllowed(lua_State* L, int index);

 protected:
  ScriptBridge(std::string scriptName, const Rules& rules) : SongScript(std::move(scriptName)), _rules(rules) {}
  const platform::lua::LuaConvertPolicy& policy() const { return *_rules.values; }

  // Calls the script's global function `event` with `args`: its converted
  // answer, Function_Continue for none or one of no use. The state must be open.
  Value callEvent(const std::string& event, const platform::rt::Ref<platform::rt::Array>& args);
  // The bound of the next outermost entry into the script.
  virtual platform::lua::LuaState::Budget entryBudget() { return platform::lua::LuaState::defaultBudget(); }
  // The answer of an event whose call failed with `error`.
  virtual Value eventFailed(const std::string& event, const std::string& error) = 0;
  // The answer of an event stopped for running too long; `outermost` is
  // false inside a call the script made into the host. The script stops after.
  virtual Value eventAborted(const std::string& event, bool outermost) = 0;

  // The general form of a host-function call: the values on the stack
  // converted, `function` called inside the host's scope, its result pushed.
  // Answers the number of results pushed.
  int callHostFunction(lua_State* L, const platform::rt::Callable& function);

  std::unique_ptr<platform::lua::LuaState> _lua;

 private:
  const Rules& _rules;
};
