/*
 * Moves calls and values between the host and one script's Lua state. Events go in through
 * callEvent and host functions come back through callHostFunction; both convert with the bridge's
 * policy and measure the Lua stack to learn how many values were really pushed. Either call can
 * lead to the bridge being closed or dropped, so both hold a reference to it while they run.
 */
#include "ScriptBridge.h"

#include <lua.hpp>

#include <span>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

using platform::lua::LuaConvert;
using platform::lua::LuaConvertPolicy;
using platform::lua::LuaState;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Value;

// The bridge stores its rules by reference, so they are function statics that outlive it.
const ScriptBridge::Rules& ScriptBridge::songPlayRules() {
  static const Rules rules{&LuaConvertPolicy::songPlay(), true};
  return rules;
}

const ScriptBridge::Rules& ScriptBridge::editorRules() {
  static const Rules rules{&LuaConvertPolicy::editor(), false};
  return rules;
}

bool ScriptBridge::get_closed() const { return !_lua || _lua->get_closed(); }

lua_State* ScriptBridge::get_lua() const { return get_closed() ? nullptr : _lua->get(); }

bool ScriptBridge::resultIsAllowed(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TBOOLEAN:
    case LUA_TNUMBER:
    case LUA_TSTRING:
    case LUA_TTABLE:
      return true;
    default:
      return false;
  }
}

Value ScriptBridge::callEvent(const std::string& event, const Ref<Array>& args) {
  // Declared before the hold on the state, so it is released last: the bridge, which owns the
  // state, outlives the hold even if the script drops the bridge.
  Ref<ScriptBridge> keep(this);
  LuaState& state = *_lua;
  LuaState::Hold hold(state);
  lua_State* L = state.get();
  lua_getglobal(L, event.c_str());
  if (lua_isnil(L, -1)) {
    // The script has no such function.
    lua_pop(L, 1);
    return Value(Function_Continue);
  }
  // The index of the function itself. Whatever lies above it at the call is an argument, so the
  // count stays right for a value that pushes nothing.
  const int base = lua_gettop(L);
  if (args) {
    lua_checkstack(L, static_cast<int>(args->items.size()) + 2);
    for (const Value& arg : args->items) LuaConvert::toLua(L, arg, policy());
  }
  std::string error;
  switch (state.call(lua_gettop(L) - base, 1, error, entryBudget())) {
    case LuaState::Outcome::Ok: {
      // A function, userdata or thread is no usable answer and counts as Function_Continue.
      Value result = resultIsAllowed(L, -1) ? LuaConvert::fromLua(L, -1, policy()) : Value(Function_Continue);
      lua_pop(L, 1);
      return result;
    }
    case LuaState::Outcome::Aborted: {
      // Reported once, by the outermost call; the script stops when it returns.
      Value answer = eventAborted(event, !state.get_running());
      stop();
      return answer;
    }
    case LuaState::Outcome::Failed:
      return eventFailed(event, error);
  }
  return Value(Function_Continue);
}

void ScriptBridge::set(const std::string& variable, const Value& value) {
  if (get_closed()) return;
  lua_State* L = _lua->get();
  const int top = lua_gettop(L);
  LuaConvert::toLua(L, value, policy());
  // Nothing was pushed, so lua_setglobal would pop a value that belongs to someone else.
  if (lua_gettop(L) == top) return;
  lua_setglobal(L, variable.c_str());
}

bool ScriptBridge::getBool(const std::string& variable) {
  if (get_closed()) return false;
  lua_State* L = _lua->get();
  lua_getglobal(L, variable.c_str());
  Value v = LuaConvert::fromLua(L, -1, policy());
  lua_pop(L, 1);
  if (v.isNull()) return false;
  // The match is exact: the string "True" gives false.
  return (v.isString() ? v.asString() : v.toString()) == "true";
}

int ScriptBridge::callHostFunction(lua_State* L, const Callable& function) {
  const int n = lua_gettop(L);
  // Must come before the loop, which would otherwise write past the five slots of args.
  if (n > 5) throw platform::rt::Error("> 5 arguments is not supported");
  Value args[5];
  for (int i = 0; i < n; ++i) args[i] = LuaConvert::fromLua(L, i + 1, policy());
  // A copy: the function may register others meanwhile.
  Callable callable = function;
  Ref<ScriptBridge> keep(this);
  // The result is pushed inside the host's scope too: a host frame is never
  // refused memory (a refusal would unwind through it).
  LuaState::HostScope host(_lua.get());
  Value result = callable.call(std::span<const Value>(args, static_cast<size_t>(n)));
  // Zero results differ from one nil: select("#", f()) gives 0 here and 1 when the rules ask for
  // nil.
  if (result.isNull() && !_rules.nullResultAsNil) return 0;
  const int top = lua_gettop(L);
  LuaConvert::toLua(L, result, policy());
  return lua_gettop(L) - top;
}

// Each bridge reflects what its scripts and tests reach by name.
RT_REFLECT(ScriptBridge, "ScriptBridge") {}
