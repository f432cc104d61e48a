#include "platform/lua/LuaState.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/lua/LuaPatternBound.h"
#include "platform/runtime/Trace.h"

namespace platform::lua {

namespace {

// The registry key of the owning LuaState (threads share the registry).
char ownerKey;

// The protected-call wrappers and the text-only loaders, run once in a
// fresh state before any script. The nesting counter lives in Lua so that
// coroutine.yield inside a pcall keeps working; the returned function
// resets it at every outermost entry.
//
// Coroutines are counted in a weak table, so that the dead ones the
// collector took stop counting; the count is taken again, after a full
// collection, only when it reaches the bound. coroutine.wrap is rebuilt on
// the guarded resume, so a wrapped coroutine nests under the same bound.
constexpr const char* kSandboxPrelude = R"lua(
local MAX, MAXCO = ...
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
local create, resume, collect, nextkey = coroutine.create, coroutine.resume, collectgarbage, next
local live, count = setmetatable({}, {__mode = "k"}), 0
local function recount()
  collect("collect")
  count = 0
  for _ in nextkey, live do count = count + 1 end
end
local function counted(f)
  if count >= MAXCO then
    recount()
    if count >= MAXCO then error("too many coroutines", 3) end
  end
  local co = create(f)
  live[co] = true
  count = count + 1
  return co
end
coroutine.create = function(f) return counted(f) end
local function unwrap(ok, ...)
  if ok then return ... end
  error((...), 0)
end
coroutine.wrap = function(f)
  local co = counted(f)
  return function(...) return unwrap(resume(co, ...)) end
end
return function() depth = 0 end
)lua";

// Library functions that run Lua callbacks on the native stack: each is
// called through a guard that refuses once the entry went too deep.
// (table.foreach and foreachi are Lua code in LuaJIT: the Lua stack bounds them.)
constexpr std::pair<const char*, const char*> kCallbackFunctions[] = {
    {LUA_STRLIBNAME, "gsub"}, {LUA_STRLIBNAME, "format"}, {LUA_TABLIBNAME, "sort"}, {nullptr, "tostring"},
    {nullptr, "load"},        {nullptr, "loadstring"},
};

// Scripts run on the game's thread only, so plain counters do: an atomic
// one costs every allocation of every script.
size_t totalBytes = 0;
LuaState::MemoryLimits memoryLimitsNow;
LuaState::OutputLimits outputLimitsNow;

void printToStandardOutput(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}
LuaState::PrintSink printSink = &printToStandardOutput;

std::string formatSeconds(double seconds) {
  if (seconds == 1.0) return "second";
  char text[32];
  std::snprintf(text, sizeof text, "%g seconds", seconds);
  return text;
}

// Growing allocations between two looks at the state's size and the
// clock; a large one always looks. Small ones in between are never more
// than a few megabytes, and skipping them keeps the allocator as fast as
// LuaJIT's own.
constexpr uint32_t kCheckEvery = 256;
constexpr size_t kLargeAllocation = size_t{64} << 10;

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

// Raises `message` at the script's line: the nearest Lua frame up the stack,
// past the guards that wrap one another (luaL_error names only the frame
// right above the function that raises, which may be another guard).
int scriptError(lua_State* L, const char* message) {
  lua_Debug ar;
  for (int level = 1; lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Sl", &ar);
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%s:%d: %s", ar.short_src, ar.currentline, message);
      return lua_error(L);
    }
  }
  lua_pushstring(L, message);
  return lua_error(L);
}

// Calls upvalue 1 with the arguments, unless the entry's native stack is
// spent; upvalue 2 is the owning state.
int guardedCall(lua_State* L) {
  auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(2)));
  if (state->nativeStackSpent()) return scriptError(L, "too many nested calls through the library");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// coroutine.resume under the nesting bound. A bad argument goes to the
// library as it is, for its own message.
int guardedResume(lua_State* L) {
  auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(2)));
  const bool counted = lua_type(L, 1) == LUA_TTHREAD;
  if (counted && state->nativeStackSpent()) return scriptError(L, "too many nested calls through the library");
  if (counted && !state->enterCoroutine()) return luaL_error(L, "too many nested coroutines");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  if (counted) state->leaveCoroutine();
  return lua_gettop(L);
}

// The pattern functions of the string library, and how each reads its
// arguments: the subject and pattern come first; `plainAt` is the argument
// that asks find for a plain search, `initAt` the start position; gmatch
// knows no anchor. `oneStartAtATime` tells whether a long search can be run
// as a search anchored at each start in turn.
struct PatternFunction {
  const char* name;
  bool anchorable;
  int plainAt;
  int initAt;
  bool oneStartAtATime;
};
enum PatternFunctionIndex { kFind, kMatch, kGmatch, kGsub };
constexpr PatternFunction kPatternFunctions[] = {
    {"find", true, 4, 3, true}, {"match", true, 0, 3, true}, {"gmatch", false, 0, 0, true}, {"gsub", true, 0, 0, false}};

// The text of argument `index` as the library would read it: a string as
// it is, a number as its text (pushed, so that it lives while read; `pushed`
// counts it). False for other kinds.
bool readText(lua_State* L, int index, std::string_view& text, int& pushed) {
  const int type = lua_type(L, index);
  if (type == LUA_TNUMBER) {
    lua_pushvalue(L, index);
    index = lua_gettop(L);
    ++pushed;
  } else if (type != LUA_TSTRING) {
    return false;
  }
  size_t len = 0;
  const char* s = lua_tolstring(L, index, &len);
  text = std::string_view(s, len);
  return true;
}

// Looks for the next match with the library's find (at `findAt`) of the
// anchored pattern at each start from `from` (1-based) to the end, looking
// at the budget's clock before each. Leaves find's results on the stack and
// gives their count, or 0 with nothing pushed when none matched. Subject
// and anchored pattern are at `subjectAt` and `patternAt`.
int findFromEachStart(lua_State* L, LuaState* state, int findAt, int subjectAt, int patternAt, lua_Integer from) {
  const auto length = static_cast<lua_Integer>(lua_objlen(L, subjectAt));
  for (lua_Integer start = from; start <= length + 1; ++start) {
    if (state && state->timeSpent()) luaL_error(L, "the script ran too long");
    const int top = lua_gettop(L);
    lua_pushvalue(L, findAt);
    lua_pushvalue(L, subjectAt);
    lua_pushvalue(L, patternAt);
    lua_pushinteger(L, start);
    lua_call(L, 3, LUA_MULTRET);
    if (!lua_isnil(L, top + 1)) return lua_gettop(L) - top;
    lua_settop(L, top);
  }
  return 0;
}

// What match and gmatch give for find's results at `first`: the captures,
// or the whole match when the pattern has none.
int matchResults(lua_State* L, int subjectAt, int first, int count) {
  if (count > 2) return count - 2;
  size_t len = 0;
  const char* s = lua_tolstring(L, subjectAt, &len);
  const auto from = static_cast<size_t>(lua_tointeger(L, first) - 1);
  const auto to = static_cast<size_t>(lua_tointeger(L, first + 1));
  lua_pushlstring(L, s + from, to - from);
  return 1;
}

// The iterator of a long gmatch: upvalues are find, the owner, the subject,
// the anchored pattern and the next start.
int gmatchOneStartAtATime(lua_State* L) {
  auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(2)));
  lua_settop(L, 0);
  lua_pushvalue(L, lua_upvalueindex(3));
  lua_pushvalue(L, lua_upvalueindex(4));
  const int count = findFromEachStart(L, state, lua_upvalueindex(1), 1, 2, lua_tointeger(L, lua_upvalueindex(5)));
  if (count == 0) return 0;
  // Past the match, and one further after an empty one, as the library goes on.
  const lua_Integer first = lua_tointeger(L, 3), last = lua_tointeger(L, 4);
  lua_pushinteger(L, last < first ? last + 2 : last + 1);
  lua_replace(L, lua_upvalueindex(5));
  return matchResults(L, 1, 3, count);
}

// A long find, match or gmatch run one start at a time; the arguments are
// on the stack as the script gave them and the start is `from`.
int searchOneStartAtATime(lua_State* L, const PatternFunction& function, LuaState* state, lua_Integer from) {
  lua_settop(L, 2);
  lua_pushvalue(L, 1);
  lua_tolstring(L, -1, nullptr);
  lua_replace(L, 1);
  lua_pushliteral(L, "^");
  lua_pushvalue(L, 2);
  lua_concat(L, 2);
  if (&function == &kPatternFunctions[kGmatch]) {
    lua_pushvalue(L, lua_upvalueindex(4));
    lua_pushlightuserdata(L, state);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_pushinteger(L, 1);
    lua_pushcclosure(L, &gmatchOneStartAtATime, 5);
    return 1;
  }
  const int count = findFromEachStart(L, state, lua_upvalueindex(4), 1, 3, from);
  if (count == 0) {
    lua_pushnil(L);
    return 1;
  }
  if (&function == &kPatternFunctions[kFind]) return count;
  return matchResults(L, 1, 4, count);
}

// The start a find or match asked for, when it is a plain position inside
// the subject (other starts go to the library as they are).
bool plainStart(lua_State* L, const PatternFunction& function, size_t length, lua_Integer& from) {
  if (function.initAt == 0 || lua_isnoneornil(L, function.initAt)) {
    from = 1;
    return true;
  }
  if (lua_type(L, function.initAt) != LUA_TNUMBER) return false;
  from = lua_tointeger(L, function.initAt);
  return from >= 1 && from <= static_cast<lua_Integer>(length) + 1 &&
         static_cast<lua_Number>(from) == lua_tonumber(L, function.initAt);
}

// Calls upvalue 1 with the arguments, unless the pattern could backtrack
// past the bound on this subject; upvalue 2 is the function's entry of
// kPatternFunctions, upvalue 3 the owner and 4 the library's own find. The matcher runs no Lua
// instruction and allocates nothing while it backtracks, so neither the
// budget's hook nor the allocator would ever see such a search.
int boundedPatternCall(lua_State* L) {
  const auto& function = kPatternFunctions[lua_tointeger(L, lua_upvalueindex(2))];
  const bool plain = function.plainAt > 0 && lua_toboolean(L, function.plainAt);
  std::string_view subject, pattern;
  LuaPatternBound::Steps steps;
  int pushed = 0;
  if (!plain && readText(L, 1, subject, pushed) && readText(L, 2, pattern, pushed) &&
      LuaPatternBound::hasSpecials(pattern))
    steps = LuaPatternBound::steps(subject, pattern, function.anchorable);
  lua_pop(L, pushed);
  if (steps.total() > LuaPatternBound::MAX_STEPS) {
    auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(3)));
    lua_Integer from = 1;
    if (function.oneStartAtATime && steps.perStart <= LuaPatternBound::MAX_STEPS &&
        plainStart(L, function, subject.size(), from))
      return searchOneStartAtATime(L, function, state, from);
    char message[128];
    std::snprintf(message, sizeof message, "string.%s: the pattern could take too long on a subject of %zu bytes",
                  function.name, subject.size());
    return scriptError(L, message);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Bounds the pattern functions; the long searches run one start at a time
// through the library's own find.
void boundPatternFunctions(lua_State* L, LuaState* owner) {
  lua_getglobal(L, LUA_STRLIBNAME);
  lua_getfield(L, -1, "find");
  const bool hasFind = lua_isfunction(L, -1);
  for (size_t i = 0; hasFind && i < std::size(kPatternFunctions); ++i) {
    const PatternFunction& function = kPatternFunctions[i];
    lua_getfield(L, -2, function.name);
    if (!lua_isfunction(L, -1)) {
      lua_pop(L, 1);
      continue;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(i));
    lua_pushlightuserdata(L, owner);
    lua_pushvalue(L, -4);
    lua_pushcclosure(L, &boundedPatternCall, 4);
    lua_setfield(L, -3, function.name);
  }
  lua_pop(L, 2);
}

// Replaces field `name` of the library (or the global) by `guard` around it.
void guardFunction(lua_State* L, LuaState* owner, const char* library, const char* name, lua_CFunction guard) {
  if (library) lua_getglobal(L, library);
  else lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_getfield(L, -1, name);
  if (lua_isfunction(L, -1)) {
    lua_pushlightuserdata(L, owner);
    lua_pushcclosure(L, guard, 2);
    lua_setfield(L, -2, name);
  } else {
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// print as the base library has it (each value through the global
// tostring, tab-separated, one line), written only while the state's output
// share lasts; upvalue 1 is the owner.
int limitedPrint(lua_State* L) {
  auto* state = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (state->nativeStackSpent()) return scriptError(L, "too many nested calls through the library");
  const int n = lua_gettop(L);
  if (!lua_checkstack(L, 2 * n + 3)) return luaL_error(L, "too many values to print");
  lua_getglobal(L, "tostring");
  const int tostringAt = n + 1;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) lua_pushliteral(L, "\t");
    lua_pushvalue(L, tostringAt);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (!lua_isstring(L, -1)) return luaL_error(L, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
  }
  if (n == 0) lua_pushliteral(L, "");
  else lua_concat(L, 2 * n - 1);
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  if (state->admitOutput(length + 1)) printSink(std::string_view(text, length));
  return 0;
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
  } catch (...) {
    // Whatever a host function throws ends the script's call, never the game.
    std::strncpy(message, "the host function failed", sizeof message - 1);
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

LuaState::MemoryLimits& LuaState::memoryLimits() { return memoryLimitsNow; }

LuaState::OutputLimits& LuaState::outputLimits() { return outputLimitsNow; }

LuaState::PrintSink LuaState::setPrintSink(PrintSink sink) {
  PrintSink old = printSink;
  printSink = sink ? sink : &printToStandardOutput;
  return old;
}

bool LuaState::admitOutput(size_t bytes) {
  reportOmittedOutput();
  if (_outputBytes + bytes > outputLimitsNow.bytes) {
    _omittedBytes += bytes;
    return false;
  }
  _outputBytes += bytes;
  return true;
}

void LuaState::reportOmittedOutput() {
  const Clock::time_point now = Clock::now();
  if (std::chrono::duration<double>(now - _outputSince).count() < outputLimitsNow.seconds) return;
  if (_omittedBytes > 0)
    RT_TRACE((_name.empty() ? std::string("A script") : _name) + ": " + std::to_string(_omittedBytes) +
             " bytes of output left out (" + std::to_string(outputLimitsNow.bytes) + " bytes are written every " +
             formatSeconds(outputLimitsNow.seconds) + ")");
  _outputSince = now;
  _outputBytes = 0;
  _omittedBytes = 0;
}

size_t LuaState::get_totalBytes() { return totalBytes; }

LuaState::LuaState() {
  _L = luaL_newstate();
  if (!_L) return;
  installAllocator();
  lua_pushlightuserdata(_L, &ownerKey);
  lua_pushlightuserdata(_L, this);
  lua_rawset(_L, LUA_REGISTRYINDEX);
  openSandbox();
  if (_L) lua_sethook(_L, &LuaState::hook, LUA_MASKCOUNT, HOOK_EVERY);
}

LuaState::~LuaState() {
  if (_L) lua_close(_L);
  forgetBytes();
}

void LuaState::installAllocator() {
  // LuaJIT's own allocator stays underneath (it is faster than malloc for
  // its objects); what the state holds so far counts from the start.
  _baseAlloc = lua_getallocf(_L, &_baseData);
  _bytes = get_bytes();
  totalBytes += _bytes;
  _byteLimit = memoryLimits().perState;
  lua_setallocf(_L, &LuaState::allocate, this);
}

void LuaState::forgetBytes() {
  totalBytes -= std::min(_bytes, totalBytes);
  _bytes = 0;
}

size_t LuaState::get_bytes() const noexcept {
  // LuaJIT keeps the exact count itself.
  if (!_L) return 0;
  return static_cast<size_t>(lua_gc(_L, LUA_GCCOUNT, 0)) * 1024 + static_cast<size_t>(lua_gc(_L, LUA_GCCOUNTB, 0));
}

void LuaState::countBytes() {
  const size_t now = get_bytes();
  totalBytes = totalBytes - std::min(_bytes, totalBytes) + now;
  _bytes = now;
}

void* LuaState::allocate(void* ud, void* ptr, size_t oldSize, size_t newSize) {
  auto* self = static_cast<LuaState*>(ud);
  const size_t held = ptr ? oldSize : 0;
  if (newSize <= held) return self->_baseAlloc(self->_baseData, ptr, oldSize, newSize);
  const size_t growth = newSize - held;
  const bool large = growth >= kLargeAllocation;
  // Only Lua code of a protected call can take a refusal as an error.
  if (self->_inLua && (large || ++self->_allocations % kCheckEvery == 0) && self->refuses(growth)) return nullptr;
  void* result = self->_baseAlloc(self->_baseData, ptr, oldSize, newSize);
  if (result && large) {
    // Counted at once, so the next look at the total sees it.
    self->_bytes += growth;
    totalBytes += growth;
  }
  return result;
}

bool LuaState::refuses(size_t growth) {
  if (_aborted) return true;
  countBytes();
  if (_bytes + growth > _byteLimit || totalBytes + growth > memoryLimitsNow.total) {
    stopFor(StopReason::Memory);
    return true;
  }
  if (spentSeconds() >= _budget.seconds) {
    stopFor(StopReason::Time);
    return true;
  }
  return false;
}

void LuaState::stopFor(StopReason reason) {
  _aborted = true;
  _stopReason = reason;
  if (reason == StopReason::Memory) _exhausted = true;
  abortEveryInstruction();
}

bool LuaState::nativeStackSpent() const {
  if (!_stackBase) return false;
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  return _stackBase > here && static_cast<size_t>(_stackBase - here) > MAX_NATIVE_STACK;
}

bool LuaState::timeSpent() {
  if (_depth == 0) return false;
  if (!_aborted && spentSeconds() >= _budget.seconds) stopFor(StopReason::Time);
  return _aborted;
}

bool LuaState::enterCoroutine() {
  if (_coroutineNesting >= MAX_COROUTINE_NESTING) return false;
  ++_coroutineNesting;
  return true;
}

void LuaState::guardLibraryCallbacks() {
  for (const auto& [library, name] : kCallbackFunctions) guardFunction(_L, this, library, name, &guardedCall);
  guardFunction(_L, this, LUA_COLIBNAME, "resume", &guardedResume);
  lua_pushlightuserdata(_L, this);
  lua_pushcclosure(_L, &limitedPrint, 1);
  lua_setglobal(_L, "print");
  // Around gsub's own guard: a refused pattern never reaches it.
  boundPatternFunctions(_L, this);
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
  guardLibraryCallbacks();
  if (luaL_loadbufferx(L, kSandboxPrelude, std::strlen(kSandboxPrelude), "=sandbox", "t") == 0) {
    lua_pushinteger(L, MAX_PCALL_DEPTH);
    lua_pushinteger(L, MAX_LIVE_COROUTINES);
    if (lua_pcall(L, 2, 1, 0) == 0) {
      _resetDepthRef = luaL_ref(L, LUA_REGISTRYINDEX);
      return;
    }
  }
  // Unreachable with the prelude above; a state without it refuses to run.
  lua_pop(L, 1);
  lua_close(L);
  _L = nullptr;
  forgetBytes();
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
  return call(nargs, nresults, error, defaultBudget());
}

LuaState::Outcome LuaState::call(int nargs, int nresults, std::string& error, const Budget& budget) {
  if (!_L) return Outcome::Failed;
  if (_exhausted || (_depth > 0 && nativeStackSpent())) {
    lua_pop(_L, nargs + 1);
    error = _exhausted ? "the script used too much memory" : "too many nested calls into the script";
    return _exhausted ? Outcome::Aborted : Outcome::Failed;
  }
  beginEntry(budget);
  const bool wasInLua = _inLua;
  _inLua = true;
  int status = lua_pcall(_L, nargs, nresults, 0);
  _inLua = wasInLua;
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

void LuaState::beginEntry(const Budget& budget) {
  if (_depth++ == 0) {
    _budget = budget;
    _instructions = 0;
    _aborted = false;
    _stopReason = StopReason::None;
    _stackBase = static_cast<const char*>(__builtin_frame_address(0));
    _coroutineNesting = 0;
    _startedAt = Clock::now();
    if (_resetDepthRef >= 0) {
      lua_rawgeti(_L, LUA_REGISTRYINDEX, _resetDepthRef);
      lua_call(_L, 0, 0);
    }
  }
}

void LuaState::endEntry() {
  if (--_depth > 0) return;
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
  forgetBytes();
}

double LuaState::spentSeconds() const {
  if (_depth == 0) return 0;
  return std::chrono::duration<double>(Clock::now() - _startedAt).count();
}

void LuaState::leaveHostCall() {
  // A stop found here raises at the script's next instruction.
  if (_depth > 0 && ++_hostCalls % HOST_CALLS_BETWEEN_LOOKS == 0) timeSpent();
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
    state->stopFor(StopReason::Time);
  }
  lua_pushstring(L, state->_stopReason == StopReason::Memory ? "the script used too much memory"
                                                             : "the script ran too long");
  lua_error(L);
}

LuaState::HostScope::HostScope(LuaState* state) : _state(state) {
  if (!_state) return;
  _wasInLua = _state->_inLua;
  _state->_inLua = false;
}

LuaState::HostScope::~HostScope() {
  if (!_state) return;
  _state->_inLua = _wasInLua;
  _state->leaveHostCall();
}

void setHostGlobal(lua_State* L, const std::string& name, LuaHost* owner) {
  lua_pushlstring(L, name.data(), name.size());
  lua_pushlightuserdata(L, owner);
  lua_pushcclosure(L, &hostEntry, 2);
  lua_setglobal(L, name.c_str());
}

}  // namespace platform::lua
