// Song play in steady autoplay: a generated chart of 2,000 notes with holds on
// both sides, the three characters and the head-up display on the generated
// content, in a hidden window. One frame is the engine step (update) plus the
// filling of the cameras' draw stacks; the GL submission is timed apart. Figures:
// the median and 99th percentile of a frame in ms, the median submission, and
// the allocations per frame counted by the benchmark program's operator new,
// once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/FlxSound.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/runtime/Json.h"

namespace {

namespace fs = std::filesystem;

// 125 sections of 16 notes at 150 bpm (a section is 1.6 s): lanes 0-3 for
// the section's side, 4-7 for the other, every fourth note held for 300 ms.
platform::rt::Value benchChart(const std::string& stage = "stage") {
  std::string text = "{\"song\": \"Bench Song\", \"bpm\": 150, \"speed\": 2.2, \"needsVoices\": false,"
                     " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"stage\": \"" + stage + "\","
                     " \"validScore\": false, \"notes\": [";
  for (int s = 0; s < 125; ++s) {
    if (s) text += ",";
    text += "{\"lengthInSteps\": 16, \"mustHitSection\": " + std::string(s % 2 ? "true" : "false") +
            ", \"sectionNotes\": [";
    for (int n = 0; n < 16; ++n) {
      if (n) text += ",";
      const double time = 3000 + s * 1600.0 + n * 100.0;
      text += "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", " + std::to_string(n % 4 == 0 ? 300 : 0) +
              "]";
    }
    text += "]}";
  }
  return platform::rt::Json::parse(text + "]}");
}

class SongPlayGame {
 public:
  explicit SongPlayGame(platform::rt::Value chart = benchChart()) : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    Paths::currentModDirectory = "";
    PlayState::isStoryMode = false;
    PlayState::SONG = std::move(chart);
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = platform::rt::make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = platform::rt::make<flixel::FlxGame>(1280, 720, &PlayState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    oldTimer = platform::app::Lib::setTimeSource([this] { return now; });
    platform::app::Lib::get_current()->addChild(game);
  }
  ~SongPlayGame() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    platform::app::Lib::setTimeSource(oldTimer);
    stage->detach();
    PlayState::SONG = platform::rt::Value();
    fs::current_path(previous);
  }
  // One frame as the display kit delivers it: song play turns the fixed
  // step off, and the frame's elapsed time is measured only there.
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

// One frame per iteration: `beforeFrame` and the render after the step are
// outside the measured time and allocations. Reports the median and p99 step
// and the allocations per frame.
template <class BeforeFrame>
void timeFrames(benchmark::State& state, SongPlayGame& run, BeforeFrame&& beforeFrame) {
  std::vector<double> ms, submitMs;
  int64_t allocated = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    beforeFrame();
    state.ResumeTiming();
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
    // The GL submission of the frame, measured apart.
    auto submitStart = std::chrono::steady_clock::now();
    run.stage->render();
    run.app->get_window()->swapBuffers();
    submitMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submitStart).count());
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(submitMs.begin(), submitMs.end());
  if (!submitMs.empty()) state.counters["gl_submit_median_ms"] = submitMs[submitMs.size() / 2];
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}

void BM_SongPlayAutoplayFrame(benchmark::State& state) {
  SongPlayGame run;
  run.step();
  auto play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("song play did not start");
    return;
  }
  play->cpuControlled = true;
  // Warm: past the countdown and well into the notes, so pools and lists have grown.
  while (Conductor::songPosition < 20000) run.step();
  timeFrames(state, run, [] {});
  state.counters["notes_hit"] = play->sicks;
}
BENCHMARK(BM_SongPlayAutoplayFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

// The built-in stages' props against the plain stage, same chart and
// autoplay: "limo" with the henchmen kill always running (pole, corpses and
// the four-piece gore bursts; a new kill starts as soon as one ends) and
// "philly" with the train always passing. The stages' images are not in the
// generated content, so the props draw the placeholder and the gore pieces
// (without their animations) finish at once and go back to the pool: the
// figures are the props' own work, not their pictures'. Figures: median and
// 99th percentile of a frame in ms and the allocations per frame; the extra
// CPU of a stage is its median less the plain stage's.
enum class StageBenchProp { None, HenchmenKill, Train };

void runStageFrames(benchmark::State& state, const char* stage, StageBenchProp prop) {
  SongPlayGame run(benchChart(stage));
  run.step();
  auto play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("song play did not start");
    return;
  }
  play->cpuControlled = true;
  // Keeps the prop busy; outside the measured time and allocations.
  auto keepBusy = [&] {
    if (prop == StageBenchProp::HenchmenKill && play->limoKillingState == 0) play->killHenchmen();
    if (prop == StageBenchProp::Train && !play->trainMoving) {
      play->trainStart();
      if (play->trainSound) play->trainSound->set_time(4700);
    }
  };
  while (Conductor::songPosition < 20000) {
    keepBusy();
    run.step();
  }
  timeFrames(state, run, keepBusy);
  if (prop == StageBenchProp::HenchmenKill) state.counters["kills"] = static_cast<double>(Achievements::henchmenDeath);
}

void BM_StagePropsPlainStageFrame(benchmark::State& state) { runStageFrames(state, "stage", StageBenchProp::None); }
void BM_StagePropsLimoKillFrame(benchmark::State& state) {
  runStageFrames(state, "limo", StageBenchProp::HenchmenKill);
}
void BM_StagePropsPhillyTrainFrame(benchmark::State& state) {
  runStageFrames(state, "philly", StageBenchProp::Train);
}
BENCHMARK(BM_StagePropsPlainStageFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_StagePropsLimoKillFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_StagePropsPhillyTrainFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
