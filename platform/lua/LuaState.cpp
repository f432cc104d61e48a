#include "platform/lua/LuaState.h"

#include <lua.hpp>

#include <cstring>
#include <exception>

namespace platform::lua {

namespace {

// The registry key of the owning LuaState (threads share the registry).
char ownerKey;

// The protected-call wrappers and the text-only loaders, run once in a
// fresh state before any script. The nesting counter lives in Lua so that
// coroutine.yield inside a pcall keeps working; the returned function
// resets it at every outermost entry.
constexpr const char* kSandboxPrelude = R"lua(
local MAX = ...
local rawpcall, rawxpcall, rawload = pcall, xpcall, load
local depth = 0
local function leave(...)
  if depth > 0 then depth = depth - 1 end
  return ...
end
pcall = function(f, ...)
  if depth >= MAX then return false, "too many nested protected calls" end
  depth = depth + 1
  return leave(rawpcall(f, ...))
end
xpcall = function(f, handler, ...)
  if depth >= MAX then return false, "too many nested protected calls" end
  depth = depth + 1
  return leave(rawxpcall(f, handler, ...))
end
load = function(chunk, name, mode, env)
  if env == nil then return rawload(chunk, name, "t") end
  return rawload(chunk, name, "t", env)
end
loadstring = function(text, name) return rawload(text, name, "t") end
return function() depth = 0 end
)lua";

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

// Keeps only `keep` of the global table `name`.
void pruneLibrary(lua_State* L, const char* name, std::initializer_list<const char*> keep) {
  lua_getglobal(L, name);
  lua_newtable(L);
  for (const char* field : keep) {
    lua_getfield(L, -2, field);
    lua_setfield(L, -2, field);
  }
  lua_setglobal(L, name);
  lua_pop(L, 1);
}

void removeGlobal(lua_State* L, const char* name) {
  lua_pushnil(L);
  lua_setglobal(L, name);
}

std::string errorText(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string(s, len);
  }
  return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

int hostEntry(lua_State* L) {
  // Nothing with a destructor may be alive when lua_error unwinds: the
  // message is copied into this buffer and the C++ scope ends first.
  char message[1024];
  bool failed = false;
  int results = 0;
  try {
    size_t len = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(1), &len);
    auto* owner = static_cast<LuaHost*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (owner && name) results = owner->dispatch(L, std::string_view(name, len));
  } catch (const std::exception& e) {
    std::strncpy(message, e.what(), sizeof message - 1);
    message[sizeof message - 1] = '\0';
    failed = true;
  }
  if (failed) return luaL_error(L, "%s", message);
  return results;
}

}  // namespace

LuaState::Budget& LuaState::defaultBudget() {
  static Budget budget;
  return budget;
}

LuaState::LuaState() {
  _L = luaL_newstate();
  if (!_L) return;
  lua_pushlightuserdata(_L, &ownerKey);
  lua_pushlightuserdata(_L, this);
  lua_rawset(_L, LUA_REGISTRYINDEX);
  openSandbox();
  lua_sethook(_L, &LuaState::hook, LUA_MASKCOUNT, HOOK_EVERY);
}

LuaState::~LuaState() {
  if (_L) lua_close(_L);
}

void LuaState::openSandbox() {
  lua_State* L = _L;
  // The base library (coroutine comes with it), then the plain libraries.
  openLibrary(L, luaopen_base, "");
  openLibrary(L, luaopen_table, LUA_TABLIBNAME);
  openLibrary(L, luaopen_string, LUA_STRLIBNAME);
  openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  openLibrary(L, luaopen_bit, LUA_BITLIBNAME);
  openLibrary(L, luaopen_os, LUA_OSLIBNAME);
  openLibrary(L, luaopen_debug, LUA_DBLIBNAME);
  pruneLibrary(L, LUA_OSLIBNAME, {"time", "clock", "date", "difftime"});
  // sethook would lift the bound; the rest reaches host internals.
  pruneLibrary(L, LUA_DBLIBNAME, {"traceback"});
  removeGlobal(L, "dofile");
  removeGlobal(L, "loadfile");
  if (luaL_loadbufferx(L, kSandboxPrelude, std::strlen(kSandboxPrelude), "=sandbox", "t") == 0) {
    lua_pushinteger(L, MAX_PCALL_DEPTH);
    if (lua_pcall(L, 1, 1, 0) == 0) {
      _resetDepthRef = luaL_ref(L, LUA_REGISTRYINDEX);
      return;
    }
  }
  // Unreachable with the prelude above; a state without it refuses to run.
  lua_pop(L, 1);
  lua_close(L);
  _L = nullptr;
}

LuaState* LuaState::of(lua_State* L) {
  if (!L) return nullptr;
  lua_pushlightuserdata(L, &ownerKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* state = static_cast<LuaState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return state;
}

bool LuaState::loadFile(const std::string& path, std::string& error) {
  if (get_closed()) {
    error = "the script state is closed";
    return false;
  }
  if (luaL_loadfilex(_L, path.c_str(), "t") == 0) return true;
  error = errorText(_L, -1);
  lua_pop(_L, 1);
  return false;
}

bool LuaState::loadString(std::string_view text, const std::string& chunkName, std::string& error) {
  if (get_closed()) {
    error = "the script state is closed";
    return false;
  }
  if (luaL_loadbufferx(_L, text.data(), text.size(), chunkName.c_str(), "t") == 0) return true;
  error = errorText(_L, -1);
  lua_pop(_L, 1);
  return false;
}

LuaState::Outcome LuaState::call(int nargs, int nresults, std::string& error) {
  if (!_L) return Outcome::Failed;
  beginEntry();
  int status = lua_pcall(_L, nargs, nresults, 0);
  Outcome outcome = Outcome::Ok;
  if (status != 0) {
    outcome = _aborted ? Outcome::Aborted : Outcome::Failed;
    error = errorText(_L, -1);
    lua_pop(_L, 1);
  } else if (_aborted) {
    // A nested entry ran out and the script swallowed nothing of it: the
    // outer entry still ends, so its results are dropped.
    outcome = Outcome::Aborted;
    lua_pop(_L, nresults == LUA_MULTRET ? 0 : nresults);
  }
  endEntry();
  return outcome;
}

void LuaState::beginEntry() {
  if (_depth++ == 0) {
    _budget = defaultBudget();
    _instructions = 0;
    _spent = 0;
    _aborted = false;
    _clockRunning = false;
    if (_resetDepthRef >= 0) {
      lua_rawgeti(_L, LUA_REGISTRYINDEX, _resetDepthRef);
      lua_call(_L, 0, 0);
    }
  }
  resumeClock();
}

void LuaState::endEntry() {
  pauseClock();
  if (--_depth > 0) {
    if (_hostDepth > 0) return;  // back in the host function that called in
    resumeClock();
    return;
  }
  if (_aborted) {
    lua_sethook(_L, &LuaState::hook, LUA_MASKCOUNT, HOOK_EVERY);
    _aborted = false;
  }
  if (_closePending && _holds == 0) closeNow();
}

void LuaState::release() {
  if (--_holds == 0 && _depth == 0 && _closePending) closeNow();
}

void LuaState::close() {
  if (!_L) return;
  if (_depth > 0 || _holds > 0) {
    _closePending = true;
    return;
  }
  closeNow();
}

void LuaState::closeNow() {
  _closePending = false;
  lua_close(_L);
  _L = nullptr;
}

void LuaState::pauseClock() {
  if (!_clockRunning) return;
  _spent += std::chrono::duration<double>(Clock::now() - _resumedAt).count();
  _clockRunning = false;
}

void LuaState::resumeClock() {
  if (_clockRunning) return;
  _resumedAt = Clock::now();
  _clockRunning = true;
}

double LuaState::spentSeconds() const {
  double spent = _spent;
  if (_clockRunning) spent += std::chrono::duration<double>(Clock::now() - _resumedAt).count();
  return spent;
}

void LuaState::abortEveryInstruction() {
  // A script's pcall catches the first error; from now on every
  // instruction raises again until the host's protected call returns.
  lua_sethook(_L, &LuaState::hook, LUA_MASKCOUNT, 1);
}

void LuaState::hook(lua_State* L, lua_Debug*) {
  LuaState* state = of(L);
  if (!state || state->_depth == 0) return;
  if (!state->_aborted) {
    state->_instructions += HOOK_EVERY;
    if (state->_instructions < state->_budget.instructions && state->spentSeconds() < state->_budget.seconds) return;
    state->_aborted = true;
    state->abortEveryInstruction();
  }
  lua_pushstring(L, "the script ran too long");
  lua_error(L);
}

LuaState::HostScope::HostScope(LuaState* state) : _state(state) {
  if (!_state) return;
  ++_state->_hostDepth;
  _state->pauseClock();
}

LuaState::HostScope::~HostScope() {
  if (!_state) return;
  --_state->_hostDepth;
  if (_state->_depth > 0) _state->resumeClock();
}

void setHostGlobal(lua_State* L, const std::string& name, LuaHost* owner) {
  lua_pushlstring(L, name.data(), name.size());
  lua_pushlightuserdata(L, owner);
  lua_pushcclosure(L, &hostEntry, 2);
  lua_setglobal(L, name.c_str());
}

}  // namespace platform::lua
