// Scripts acting on the song, in steady autoplay on the Lamplight song of
// the generated content in a hidden window: a frame with the mod's two
// scripts against the same frame without them, and one script keeping 200
// tagged tweens and 50 looping timers running with every completion told to
// five scripts. Figures: the median and 99th percentile of a frame in µs,
// the scripts' added median and 99th percentile, and the allocations per
// frame (the benchmark program's operator new), also on the frames where
// the scripts start nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GroovakLua.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "SongScript.h"
#include "benchmarks/support/AllocationCounter.h"
#include "benchmarks/support/LoopbackSound.h"
#include "benchmarks/support/SongPlayHost.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"

namespace {

namespace fs = std::filesystem;

class LamplightGame {
 public:
  explicit LamplightGame(bool withMod)
      : host(
            [] {
              GroovakLua::installAsLoader();
              return Song::loadFromJson("lantern-steps", "lantern-steps");
            },
            withMod ? "lamplight" : "") {}
  ~LamplightGame() {
    host.close();
    SongScript::installLoader(nullptr);
  }
  // One 20 ms frame; the song's sound is mixed apart (`mix`), outside the
  // measured time, as the audio thread would.
  void step() {
    host.now += kFrameMs;
    host.game->onEnterFrame(nullptr);
  }
  void mix() { sound.mix(kFrameMs); }
  void stepAndMix() {
    step();
    mix();
  }
  static constexpr int32_t kFrameMs = 20;
  bench::LoopbackSound sound;
  bench::SongPlayHost host;
};

struct FrameFigures {
  std::vector<double> us;
  std::vector<int64_t> allocations;
};

FrameFigures timeFrames(benchmark::State& state, LamplightGame& run) {
  FrameFigures f;
  for (auto _ : state) {
    const int64_t before = bench::allocationsSoFar();
    bench::beginTrace();
    auto start = std::chrono::steady_clock::now();
    run.step();
    auto end = std::chrono::steady_clock::now();
    bench::endTrace();
    f.allocations.push_back(bench::allocationsSoFar() - before);
    f.us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    state.PauseTiming();
    run.mix();
    run.host.stage->render();
    run.host.app->get_window()->swapBuffers();
    state.ResumeTiming();
  }
  return f;
}

template <class T>
T percentile(std::vector<T> v, int p) {
  if (v.empty()) return T();
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

// The figures of the frames without the mod, for the added cost.
FrameFigures& plainFrames() {
  static FrameFigures figures;
  return figures;
}

bool warmUp(benchmark::State& state, LamplightGame& run) {
  run.stepAndMix();
  auto play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("song play did not start");
    return false;
  }
  play->cpuControlled = true;
  while (Conductor::songPosition < 8000) run.stepAndMix();
  return true;
}

void report(benchmark::State& state, const FrameFigures& f) {
  state.counters["median_us"] = percentile(f.us, 50);
  state.counters["p99_us"] = percentile(f.us, 99);
  double total = 0;
  for (int64_t a : f.allocations) total += static_cast<double>(a);
  state.counters["allocs_per_frame"] = f.allocations.empty() ? 0 : total / static_cast<double>(f.allocations.size());
  state.counters["median_allocs"] = static_cast<double>(percentile(f.allocations, 50));
}

void BM_LamplightFrameWithoutScripts(benchmark::State& state) {
  LamplightGame run(false);
  if (!warmUp(state, run)) return;
  plainFrames() = timeFrames(state, run);
  report(state, plainFrames());
}
BENCHMARK(BM_LamplightFrameWithoutScripts)->Unit(benchmark::kMicrosecond)->Iterations(2500);

void BM_LamplightFrameWithTheModsScripts(benchmark::State& state) {
  LamplightGame run(true);
  if (!warmUp(state, run)) return;
  if (PlayState::get_instance()->luaArray.size() != 2) {
    state.SkipWithError("the mod's two scripts did not start");
    return;
  }
  FrameFigures f = timeFrames(state, run);
  report(state, f);
  const FrameFigures& plain = plainFrames();
  if (!plain.us.empty()) {
    state.counters["added_median_us"] = percentile(f.us, 50) - percentile(plain.us, 50);
    state.counters["added_p99_us"] = percentile(f.us, 99) - percentile(plain.us, 99);
    state.counters["added_median_allocs"] =
        static_cast<double>(percentile(f.allocations, 50) - percentile(plain.allocations, 50));
  }
}
BENCHMARK(BM_LamplightFrameWithTheModsScripts)->Unit(benchmark::kMicrosecond)->Iterations(2500);

// 200 sprites each tweened back and forth under its own tag (a new tween
// from every completion), 50 endless timers at staggered periods; four more
// scripts only listen.
constexpr const char* kBusyScript = R"lua(
  function onCreate()
    for i = 1, 200 do
      makeLuaSprite("s" .. i, "", i, 0)
      doTweenX("t" .. i, "s" .. i, 400 + i, 0.2 + (i % 20) * 0.05)
    end
    for i = 1, 50 do runTimer("r" .. i, 0.05 + (i % 10) * 0.02, 0) end
  end
  function onTweenCompleted(tag)
    local i = tonumber(tag:sub(2))
    local x = getProperty("s" .. i .. ".x")
    doTweenX(tag, "s" .. i, x > 200 and i or 400 + i, 0.2 + (i % 20) * 0.05)
  end
)lua";

constexpr const char* kListener = R"lua(
  tweens, timers = 0, 0
  function onTweenCompleted(tag) tweens = tweens + 1 end
  function onTimerCompleted(tag, loops, left) timers = timers + 1 end
)lua";

void BM_TwoHundredTweensFiftyTimersFiveScripts(benchmark::State& state) {
  LamplightGame run(false);
  if (!warmUp(state, run)) return;
  auto play = PlayState::get_instance();
  const fs::path dir = fs::temp_directory_path() / "drumvale-bench-scripts";
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const char* code) {
    std::ofstream(dir / name) << code;
    return (dir / name).string();
  };
  play->luaArray.push_back(platform::rt::make<GroovakLua>(write("busy.lua", kBusyScript)));
  for (int i = 0; i < 4; ++i)
    play->luaArray.push_back(platform::rt::make<GroovakLua>(write("listen" + std::to_string(i) + ".lua", kListener)));
  for (int i = 0; i < 120; ++i) run.stepAndMix();
  FrameFigures f = timeFrames(state, run);
  report(state, f);
  state.counters["tweens"] = play->modchartTweens->size();
  state.counters["timers"] = play->modchartTimers->size();
  fs::remove_all(dir);
}
BENCHMARK(BM_TwoHundredTweensFiftyTimersFiveScripts)->Unit(benchmark::kMicrosecond)->Iterations(2500);

}  // namespace
