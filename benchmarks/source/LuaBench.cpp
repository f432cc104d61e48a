// Lua scripts on a song play of the generated content (hidden window): a
// property read and write by dotted path from one Lua loop against the
// floor of a bare C function, the per-frame event hooks against a bare call
// of an empty Lua function, the allocations per call on the C++ heap (the
// benchmark program's operator new) and on the Lua heap (the collector's
// count, collection stopped while measuring), the cost of keeping the
// JIT compiler off for pure-Lua arithmetic, of counting the memory of a
// script that makes and drops tables and strings, and of bounding a short
// pattern search.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Conductor.h"
#include "GroovakLua.h"
#include "Paths.h"
#include "PlayState.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

constexpr int kLoop = 10000;

class LuaBenchGame {
 public:
  LuaBenchGame() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    Paths::currentModDirectory = "";
    PlayState::isStoryMode = false;
    PlayState::SONG = platform::rt::Json::parse(
        "{\"song\": \"Lua Bench\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"player1\": \"bf\","
        " \"player2\": \"dad\", \"gfVersion\": \"gf\", \"stage\": \"stage\", \"validScore\": false,"
        " \"notes\": [{\"sectionNotes\": [[60000, 0, 0]], \"mustHitSection\": true}]}");
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = make<flixel::FlxGame>(1280, 720, &PlayState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    oldTimer = platform::app::Lib::setTimeSource([this] { return now; });
    platform::app::Lib::get_current()->addChild(game);
    now += 17;
    game->step();
    play = PlayState::get_instance();
    folder = fs::temp_directory_path() / "drumvale-lua-bench";
    fs::create_directories(folder);
  }
  ~LuaBenchGame() {
    if (play) play->luaArray.clear();
    play = nullptr;
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    platform::app::Lib::setTimeSource(oldTimer);
    stage->detach();
    PlayState::SONG = Value();
    fs::current_path(previous);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  Ref<GroovakLua> script(const std::string& name, const std::string& code) {
    fs::path path = folder / name;
    std::ofstream(path) << code;
    return make<GroovakLua>(path.string());
  }

  fs::path previous, folder;
  Ref<platform::app::Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  Ref<PlayState> play;
  platform::app::Lib::TimeSource oldTimer;
  int32_t now = 0;
};

// A bare C function taking a string and giving a number: the floor of a host call.
int bareHost(lua_State* L) {
  size_t len = 0;
  lua_tolstring(L, 1, &len);
  lua_pushnumber(L, static_cast<double>(len));
  return 1;
}

// Seconds per call of `event(n)`, which loops n times in Lua.
double timeLoop(GroovakLua& s, const char* event) {
  auto args = Array::of({Value(kLoop)});
  auto start = std::chrono::steady_clock::now();
  s.call(event, args);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kLoop;
}

void propertyLoop(benchmark::State& state, const char* event) {
  LuaBenchGame run;
  if (!run.play || !run.play->boyfriend) {
    state.SkipWithError("song play did not start");
    return;
  }
  auto s = run.script("props.lua", R"lua(
    function reads(n) for i = 1, n do getProperty("boyfriend.scale.x") end end
    function writes(n) for i = 1, n do setProperty("boyfriend.scale.x", 1) end end
    function floor(n) for i = 1, n do bare("boyfriend.scale.x") end end
  )lua");
  lua_register(s->get_lua(), "bare", &bareHost);
  double floorSeconds = 0, seconds = 0;
  int64_t allocated = 0, rounds = 0;
  for (auto _ : state) {
    floorSeconds += timeLoop(*s, "floor");
    const int64_t before = bench::allocationsSoFar();
    seconds += timeLoop(*s, event);
    allocated += bench::allocationsSoFar() - before;
    ++rounds;
  }
  state.counters["ns_per_call"] = seconds / static_cast<double>(rounds) * 1e9;
  state.counters["floor_ns"] = floorSeconds / static_cast<double>(rounds) * 1e9;
  state.counters["ratio"] = seconds / floorSeconds;
  state.counters["allocs_per_call"] = static_cast<double>(allocated) / static_cast<double>(rounds * kLoop);
}

void BM_LuaGetPropertyPath(benchmark::State& state) { propertyLoop(state, "reads"); }
void BM_LuaSetPropertyPath(benchmark::State& state) { propertyLoop(state, "writes"); }
BENCHMARK(BM_LuaGetPropertyPath)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LuaSetPropertyPath)->Unit(benchmark::kMillisecond)->Iterations(30);

constexpr const char* kHooks = R"lua(
  function onUpdate(elapsed) end
  function onStepHit() end
  function onUpdatePost(elapsed) setProperty("boyfriend.alpha", getProperty("boyfriend.alpha")) end
)lua";

// Calls of one event, with the C++ and Lua heap growth per call.
template <class F>
void hookCalls(benchmark::State& state, lua_State* L, F&& callOnce) {
  int64_t allocated = 0, calls = 0;
  double luaBytes = 0, seconds = 0;
  for (auto _ : state) {
    if (L) lua_gc(L, LUA_GCSTOP, 0);
    const int luaBefore = L ? lua_gc(L, LUA_GCCOUNTB, 0) + 1024 * lua_gc(L, LUA_GCCOUNT, 0) : 0;
    const int64_t before = bench::allocationsSoFar();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoop; ++i) callOnce();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocated += bench::allocationsSoFar() - before;
    if (L) {
      luaBytes += lua_gc(L, LUA_GCCOUNTB, 0) + 1024 * lua_gc(L, LUA_GCCOUNT, 0) - luaBefore;
      lua_gc(L, LUA_GCRESTART, 0);
      lua_gc(L, LUA_GCCOLLECT, 0);
    }
    calls += kLoop;
  }
  state.counters["us_per_call"] = seconds / static_cast<double>(calls) * 1e6;
  state.counters["allocs_per_call"] = static_cast<double>(allocated) / static_cast<double>(calls);
  state.counters["lua_bytes_per_call"] = luaBytes / static_cast<double>(calls);
}

void BM_LuaHookEmptyOnUpdate(benchmark::State& state) {
  LuaBenchGame run;
  auto s = run.script("hooks.lua", kHooks);
  auto args = Array::of({Value(0.016)});
  hookCalls(state, s->get_lua(), [&] { s->call("onUpdate", args); });
}
void BM_LuaHookOnStepHitNoArguments(benchmark::State& state) {
  LuaBenchGame run;
  auto s = run.script("hooks.lua", kHooks);
  auto none = make<Array>();
  hookCalls(state, s->get_lua(), [&] { s->call("onStepHit", none); });
}
void BM_LuaHookPropertyHandler(benchmark::State& state) {
  LuaBenchGame run;
  auto s = run.script("hooks.lua", kHooks);
  auto args = Array::of({Value(0.016)});
  hookCalls(state, s->get_lua(), [&] { s->call("onUpdatePost", args); });
}
void BM_LuaHookCallOnLuasTenScripts(benchmark::State& state) {
  LuaBenchGame run;
  run.play->luaArray.clear();
  for (int i = 0; i < 10; ++i)
    run.play->luaArray.push_back(run.script("hooks" + std::to_string(i) + ".lua", kHooks));
  auto args = Array::of({Value(0.016)});
  hookCalls(state, nullptr, [&] { run.play->callOnLuas("onUpdatePost", args); });
}
// The floor: a host call of an empty Lua function, straight through the C API.
void BM_LuaHookBareEmptyCall(benchmark::State& state) {
  platform::lua::LuaState lua;
  std::string error;
  lua.loadString("function onStepHit() end", "=bare", error);
  lua.call(0, 0, error);
  lua_State* L = lua.get();
  hookCalls(state, L, [&] {
    lua_getglobal(L, "onStepHit");
    lua_pcall(L, 0, 1, 0);
    lua_pop(L, 1);
  });
}
BENCHMARK(BM_LuaHookEmptyOnUpdate)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LuaHookOnStepHitNoArguments)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LuaHookPropertyHandler)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LuaHookCallOnLuasTenScripts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LuaHookBareEmptyCall)->Unit(benchmark::kMillisecond)->Iterations(20);

// Pure-Lua arithmetic, 100 loop turns per call, in a script state (JIT off)
// and in a plain state with the JIT compiler on.
constexpr const char* kArithmetic =
    "function turns(n) local x = 0 for i = 1, n * 100 do x = x + i * 0.5 end return x end";

double arithmeticNs(lua_State* L, int rounds) {
  lua_getglobal(L, "turns");
  lua_pushinteger(L, rounds);
  auto start = std::chrono::steady_clock::now();
  lua_pcall(L, 1, 1, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lua_pop(L, 1);
  return seconds / rounds * 1e9;
}

void BM_LuaArithmeticJitOff(benchmark::State& state) {
  platform::lua::LuaState lua;
  std::string error;
  lua.loadString(kArithmetic, "=arith", error);
  lua.call(0, 0, error);
  double ns = 0;
  int rounds = 0;
  for (auto _ : state) {
    ns += arithmeticNs(lua.get(), 10000);
    ++rounds;
  }
  state.counters["ns_per_100_turns"] = ns / rounds;
}
void BM_LuaArithmeticJitOn(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_dostring(L, kArithmetic);
  double ns = 0;
  int rounds = 0;
  for (auto _ : state) {
    ns += arithmeticNs(L, 10000);
    ++rounds;
  }
  state.counters["ns_per_100_turns"] = ns / rounds;
  lua_close(L);
}
BENCHMARK(BM_LuaArithmeticJitOff)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LuaArithmeticJitOn)->Unit(benchmark::kMillisecond)->Iterations(20);

// A call that makes and drops tables and strings in every loop turn, 100
// turns per call, through the state's own entry (its allocator counting
// every byte): the cost of the memory bound.
constexpr const char* kChurn = R"lua(
  function churn(n)
    for i = 1, n * 100 do
      local t = {i, i + 1, name = "n" .. i}
      t.text = string.rep("ab", 8) .. t.name
      t.inner = {t[1], t[2]}
    end
  end
)lua";

void BM_LuaAllocationHeavyCall(benchmark::State& state) {
  platform::lua::LuaState lua;
  std::string error;
  lua.loadString(kChurn, "=churn", error);
  lua.call(0, 0, error);
  lua_State* L = lua.get();
  double ns = 0;
  int rounds = 0;
  for (auto _ : state) {
    lua_getglobal(L, "churn");
    lua_pushinteger(L, 100);
    auto start = std::chrono::steady_clock::now();
    lua.call(1, 0, error);
    ns += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 100 * 1e9;
    ++rounds;
  }
  state.counters["ns_per_100_turns"] = ns / rounds;
}
BENCHMARK(BM_LuaAllocationHeavyCall)->Unit(benchmark::kMillisecond)->Iterations(50);

// A short pattern search, 10,000 per call, in a script state (each search
// bounded before it runs) against a plain state's own library: the cost of
// the bound on the searches scripts make all the time.
constexpr const char* kSearch = R"lua(
  function search(n)
    local find, hits = string.find, 0
    for i = 1, n do if find("name_12 = value 84, x", "(%w+) = value (%d+)") then hits = hits + 1 end end
    return hits
  end
)lua";

void BM_LuaPatternSearch(benchmark::State& state) {
  platform::lua::LuaState lua;
  std::string error;
  lua.loadString(kSearch, "=search", error);
  lua.call(0, 0, error);
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  luaJIT_setmode(plain, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  luaL_dostring(plain, kSearch);
  double bounded = 0, library = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    lua_getglobal(lua.get(), "search");
    lua_pushinteger(lua.get(), kLoop);
    lua.call(1, 0, error);
    auto middle = std::chrono::steady_clock::now();
    lua_getglobal(plain, "search");
    lua_pushinteger(plain, kLoop);
    lua_pcall(plain, 1, 0, 0);
    bounded += std::chrono::duration<double>(middle - start).count();
    library += std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
  }
  lua_close(plain);
  state.counters["ns_per_search"] = bounded / static_cast<double>(state.iterations() * kLoop) * 1e9;
  state.counters["library_ns"] = library / static_cast<double>(state.iterations() * kLoop) * 1e9;
  state.counters["ratio"] = bounded / library;
}
BENCHMARK(BM_LuaPatternSearch)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
