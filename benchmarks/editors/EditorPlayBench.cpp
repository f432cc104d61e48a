// The chart editor's test play on the generated content (hidden window): one
// frame (the engine step, then the filling of the draw stacks) on a dense
// chart with about 200 notes on the field and 2,000 and more still waiting,
// against song play's autoplay frame on the same chart; and one event call
// of a note-type script's empty function against a bare lua_pcall of it.
// Figures: median and 99th percentile of a frame in ms, the allocations per
// frame (the benchmark program's operator new), the notes on the field and
// waiting; microseconds and allocations per call.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "benchmarks/support/AllocationCounter.h"
#include "editors/EditorLua.h"
#include "editors/EditorPlayState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Value;

constexpr int kNotes = 4000;
// 7.5 ms apart: 200 notes in the 1.5 s spawn window.
constexpr double kSpacing = 7.5;

// Sections of 16 notes at 150 bpm, both sides, every eighth note held.
Value denseChart() {
  std::string text = "{\"song\": \"Bench Song\", \"bpm\": 150, \"speed\": 1, \"needsVoices\": false,"
                     " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"stage\": \"stage\","
                     " \"validScore\": false, \"notes\": [";
  for (int s = 0; s < kNotes / 16; ++s) {
    if (s) text += ",";
    text += "{\"lengthInSteps\": 16, \"mustHitSection\": " + std::string(s % 2 ? "true" : "false") +
            ", \"sectionNotes\": [";
    for (int n = 0; n < 16; ++n) {
      if (n) text += ",";
      const double time = 3000 + (s * 16 + n) * kSpacing;
      text += "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", " + std::to_string(n % 8 == 0 ? 300 : 0) +
              "]";
    }
    text += "]}";
  }
  return platform::rt::Json::parse(text + "]}");
}

class BenchGame {
 public:
  explicit BenchGame(const platform::rt::ClassInfo& first) : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    Paths::currentModDirectory = "";
    PlayState::isStoryMode = false;
    PlayState::SONG = denseChart();
    Conductor::changeBPM(150);
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = make<flixel::FlxGame>(1280, 720, &first, 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    oldTimer = platform::app::Lib::setTimeSource([this] { return now; });
    platform::app::Lib::get_current()->addChild(game);
    flixel::FlxG::fixedTimestep = false;
  }
  ~BenchGame() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    platform::app::Lib::setTimeSource(oldTimer);
    stage->detach();
    PlayState::SONG = Value();
    fs::current_path(previous);
  }
  void step() {
    now += 17;
    game->onEnterFrame(nullptr);
  }
  fs::path previous;
  platform::rt::Ref<platform::app::Application> app;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  platform::app::Lib::TimeSource oldTimer;
  int32_t now = 0;
};

// One frame per iteration; the render after the step is outside the time.
template <class Counts>
void timeFrames(benchmark::State& state, BenchGame& run, Counts&& counts) {
  std::vector<double> ms;
  int64_t allocated = 0, frames = 0;
  double onField = 0, waiting = 0;
  for (auto _ : state) {
    const int64_t before = bench::allocationsSoFar();
    bench::beginTrace();
    auto start = std::chrono::steady_clock::now();
    run.step();
    auto end = std::chrono::steady_clock::now();
    bench::endTrace();
    allocated += bench::allocationsSoFar() - before;
    ++frames;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    state.PauseTiming();
    auto [field, queue] = counts();
    onField += field;
    waiting += queue;
    run.stage->render();
    run.app->get_window()->swapBuffers();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  const double n = frames ? static_cast<double>(frames) : 1;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / n;
  state.counters["notes_on_field"] = onField / n;
  state.counters["notes_waiting"] = waiting / n;
}

void BM_EditorTestPlayFrame(benchmark::State& state) {
  BenchGame run(editors::EditorPlayState::static_class());
  run.step();
  auto play = editors::EditorPlayState::get_instance();
  if (!play) {
    state.SkipWithError("the test play did not start");
    return;
  }
  // Past the lead-in and into the notes: the field is full and pools have grown.
  while (Conductor::songPosition < 4000) run.step();
  timeFrames(state, run, [&] {
    return std::pair<double, double>(play->notes->countLiving(), static_cast<double>(play->unspawnNotes.size()));
  });
  state.counters["misses"] = play->songMisses;
}
BENCHMARK(BM_EditorTestPlayFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The reference: song play's autoplay frame on the same chart.
void BM_EditorTestPlaySongPlayReferenceFrame(benchmark::State& state) {
  BenchGame run(PlayState::static_class());
  run.step();
  auto play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("song play did not start");
    return;
  }
  play->cpuControlled = true;
  while (Conductor::songPosition < 4000) run.step();
  timeFrames(state, run, [&] {
    return std::pair<double, double>(play->notes->countLiving(), static_cast<double>(play->unspawnNotes.size()));
  });
}
BENCHMARK(BM_EditorTestPlaySongPlayReferenceFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

constexpr int kLoop = 10000;

template <class F>
void calls(benchmark::State& state, F&& callOnce) {
  int64_t allocated = 0, count = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int64_t before = bench::allocationsSoFar();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoop; ++i) callOnce();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocated += bench::allocationsSoFar() - before;
    count += kLoop;
  }
  state.counters["us_per_call"] = seconds / static_cast<double>(count) * 1e6;
  state.counters["allocs_per_call"] = static_cast<double>(allocated) / static_cast<double>(count);
}

void BM_EditorLuaCallEmptyFunction(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "drumvale-editor-lua-bench.lua";
  std::ofstream(file) << "function onEmpty() end\n";
  auto lua = make<editors::EditorLua>(file.string());
  fs::remove(file);
  auto none = make<platform::rt::Array>();
  calls(state, [&] { lua->call("onEmpty", none); });
}
BENCHMARK(BM_EditorLuaCallEmptyFunction)->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor: the same empty function straight through the C API.
void BM_EditorLuaBarePcallFloor(benchmark::State& state) {
  platform::lua::LuaState lua;
  std::string error;
  lua.loadString("function onEmpty() end", "=bare", error);
  lua.call(0, 0, error);
  lua_State* L = lua.get();
  calls(state, [&] {
    lua_getglobal(L, "onEmpty");
    lua_pcall(L, 0, 1, 0);
    lua_pop(L, 1);
  });
}
BENCHMARK(BM_EditorLuaBarePcallFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
