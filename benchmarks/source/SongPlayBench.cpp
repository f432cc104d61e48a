// Song play in steady autoplay: a generated chart with holds on both sides,
// the three characters and the head-up display on the generated content, in
// a hidden window, with a real song's music and vocals playing on the
// loopback sound device. One frame is the whole main thread's work: the
// engine step (update and the filling of the cameras' draw stacks) plus the
// GL submission. Figures: the median and 99th percentile of a whole frame in
// ms, its two parts' medians, the draw calls and the allocations per frame
// counted by the benchmark program's operator new, once warm.
//
// Each frame's GL work is finished before the next frame starts, outside
// the measured time, as a window's buffer swap does on a software renderer:
// left unfinished, frames queue up behind the rasterizer and the first
// texture upload that has to wait for them (the score text's, every second
// or so) stalls for all of them at once, half a second and more. What the
// rasterizer itself takes per frame is `raster_median_ms`.
//
// The submission's floor is taken in the same run: every few frames one
// frame's draws are logged, and after every fourth frame the latest log is
// drawn again through bare GL (its textures, blend modes and triangles, one
// plain program, nothing else between draws) once the frame is finished,
// as cold as the frame itself. `gl_floor_median_ms` is that floor and
// `gl_submit_floor_ratio` the submission over it: what is above 1 is the
// renderer's own work, the floor itself is the driver's.
//
// The song-play benchmark runs at 1, 4 and 8 times the chart's density (the
// argument). The stage benchmarks below run the same way at 1x.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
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
#include "benchmarks/support/LoopbackSound.h"
#include "benchmarks/support/RawGlFloor.h"
#include "benchmarks/support/SongPlayHost.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/tile/FlxBatchBreaks.h"
#include "engine/system/FlxSound.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/DrawLog.h"
#include "platform/runtime/Json.h"

namespace {

namespace fs = std::filesystem;

// 125 sections of 16 x `density` notes at 150 bpm (a section is 1.6 s):
// lanes 0-3 for the section's side, 4-7 for the other, every fourth note
// held for 300 ms. The song is a shipped one, so its music and vocals play.
platform::rt::Value benchChart(const std::string& stage = "stage", int density = 1) {
  std::string text = "{\"song\": \"lantern-steps\", \"bpm\": 150, \"speed\": 2.2, \"needsVoices\": true,"
                     " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"stage\": \"" + stage + "\","
                     " \"validScore\": false, \"notes\": [";
  const int perSection = 16 * std::max(density, 1);
  for (int s = 0; s < 125; ++s) {
    if (s) text += ",";
    text += "{\"lengthInSteps\": 16, \"mustHitSection\": " + std::string(s % 2 ? "true" : "false") +
            ", \"sectionNotes\": [";
    for (int n = 0; n < perSection; ++n) {
      if (n) text += ",";
      const double time = 3000 + s * 1600.0 + n * 1600.0 / perSection;
      text += "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", " + std::to_string(n % 4 == 0 ? 300 : 0) +
              "]";
    }
    text += "]}";
  }
  return platform::rt::Json::parse(text + "]}");
}

class SongPlayGame {
 public:
  explicit SongPlayGame(platform::rt::Value chart = benchChart()) : host([&chart] { return std::move(chart); }) {}
  // One frame as the display kit delivers it: song play turns the fixed
  // step off, and the frame's elapsed time is measured only there.
  void step() {
    host.now += kFrameMs;
    host.game->onEnterFrame(nullptr);
  }
  // The frame's share of the song's sound, as the audio thread would mix it.
  void mix() { sound.mix(kFrameMs); }
  void submit() {
    host.stage->render();
    host.app->get_window()->swapBuffers();
  }
  void stepMixAndSubmit() {
    step();
    mix();
    submit();
    glFinish();
  }
  int drawCalls() const { return host.stage->get_renderer() ? host.stage->get_renderer()->get_drawCalls() : 0; }
  // Logs the next submission's draws into `log` (null stops it).
  void logDraws(platform::gl::DrawLog* log) {
    if (auto* renderer = host.stage->get_renderer()) renderer->get_renderer().set_drawLog(log);
  }
  static constexpr int32_t kFrameMs = 20;
  bench::LoopbackSound sound;
  bench::SongPlayHost host;
};

constexpr int kMeasuredFrames = 2000;
// A frame's draws are logged every `kLogEvery` frames and the floor drawn
// after every `kFloorEvery`: logging a frame costs it a little, drawing the
// floor costs the run a rasterizer's frame.
constexpr int kLogEvery = 50;
constexpr int kFloorEvery = 4;

double median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One frame per iteration, step and GL submission both measured:
// `beforeFrame` and the mixing of the sound are outside the measured time
// and allocations.
template <class BeforeFrame>
void timeFrames(benchmark::State& state, SongPlayGame& run, BeforeFrame&& beforeFrame) {
  std::vector<double> frameMs, stepMs, submitMs, rasterMs, floorMs;
  platform::gl::DrawLog log;
  bench::RawGlFloor floor;
  int64_t allocated = 0, frames = 0, drawCalls = 0;
  using flixel::graphics::tile::FlxBatchBreaks;
  std::array<int64_t, FlxBatchBreaks::REASONS> breaks{};
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  for (auto _ : state) {
    state.PauseTiming();
    beforeFrame();
    state.ResumeTiming();
    const bool logging = frames % kLogEvery == 0;
    if (logging) {
      log.clear();
      run.logDraws(&log);
    }
    // The log's own growth is not the frame's: a logged frame's
    // allocations are neither counted nor traced.
    const int64_t before = bench::allocationsSoFar();
    if (!logging) bench::beginTrace();
    const auto start = Clock::now();
    run.step();
    const auto stepped = Clock::now();
    run.submit();
    const auto end = Clock::now();
    if (!logging) {
      bench::endTrace();
      allocated += bench::allocationsSoFar() - before;
    }
    run.logDraws(nullptr);
    drawCalls += run.drawCalls();
    for (size_t r = 0; r < breaks.size(); ++r) breaks[r] += FlxBatchBreaks::get(static_cast<FlxBatchBreaks::Reason>(r));
    ++frames;
    frameMs.push_back(ms(start, end));
    stepMs.push_back(ms(start, stepped));
    submitMs.push_back(ms(stepped, end));
    state.PauseTiming();
    const auto rasterFrom = Clock::now();
    glFinish();
    rasterMs.push_back(ms(rasterFrom, Clock::now()));
    if (logging) floor.load(log, run.host.stage->get_stageWidth(), run.host.stage->get_stageHeight());
    if (frames % kFloorEvery == 0 && !floor.empty()) {
      const auto floorFrom = Clock::now();
      floor.draw();
      floorMs.push_back(ms(floorFrom, Clock::now()));
      glFinish();
      floor.restore();
    }
    run.mix();
    state.ResumeTiming();
  }
  const double count = frames ? static_cast<double>(frames) : 1;
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
  state.counters["median_ms"] = median(frameMs);
  state.counters["step_median_ms"] = median(stepMs);
  state.counters["gl_submit_median_ms"] = median(submitMs);
  state.counters["raster_median_ms"] = median(rasterMs);
  const double floorMedian = median(floorMs);
  state.counters["gl_floor_median_ms"] = floorMedian;
  state.counters["gl_submit_floor_ratio"] = floorMedian > 0 ? median(submitMs) / floorMedian : 0;
  state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / count;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / count;
  // Why the cameras' draw stacks started new batches, per frame: what to
  // look at when the draw calls grow with the notes.
  for (size_t r = 0; r < breaks.size(); ++r)
    if (breaks[r])
      state.counters[std::string("breaks_") + FlxBatchBreaks::nameOf(static_cast<FlxBatchBreaks::Reason>(r))] =
          static_cast<double>(breaks[r]) / count;
}

void BM_SongPlayAutoplayFrame(benchmark::State& state) {
  const int density = static_cast<int>(state.range(0));
  SongPlayGame run(benchChart("stage", density));
  run.stepMixAndSubmit();
  auto play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("song play did not start");
    return;
  }
  play->cpuControlled = true;
  // Warm: past the countdown and well into the notes, so pools, lists and
  // draw buffers have grown to the densest part. A combo of four digits
  // shows one pop-up more a hit, and their pool grows once more: where the
  // measured frames would reach a combo of 1000, the warm-up goes on until
  // two seconds of hits past it, if the measured frames then still end
  // before the music does (after it, the menu would be measured).
  while (Conductor::songPosition < 20000) run.stepMixAndSubmit();
  const double hitsPerMs = play->combo / std::max(1.0, Conductor::songPosition - 3000);
  const double measuredMs = static_cast<double>(kMeasuredFrames) * SongPlayGame::kFrameMs;
  const double comboTarget = 1000 + hitsPerMs * 2000;
  const bool reachesFourDigits = play->combo < 1000 && play->combo + hitsPerMs * measuredMs >= 1000;
  const double targetAt = Conductor::songPosition + (comboTarget - play->combo) / std::max(hitsPerMs, 1e-9);
  if (reachesFourDigits && targetAt + measuredMs < play->songLength)
    while (play->combo < comboTarget && Conductor::songPosition < targetAt + 1000) run.stepMixAndSubmit();
  state.counters["measured_from_s"] = Conductor::songPosition / 1000;
  state.counters["combo_then"] = play->combo;
  timeFrames(state, run, [] {});
  state.counters["density"] = density;
  state.counters["notes_hit"] = play->sicks;
}
BENCHMARK(BM_SongPlayAutoplayFrame)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// The built-in stages' props against the plain stage, same chart and
// autoplay: "limo" with the henchmen kill always running (pole, corpses and
// the four-piece gore bursts; a new kill starts as soon as one ends) and
// "philly" with the train always passing. The stages' images are not in the
// generated content, so the props draw the placeholder and the gore pieces
// (without their animations) finish at once and go back to the pool: the
// figures are the props' own work, not their pictures'. Figures as above;
// the extra cost of a stage is its median less the plain stage's.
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
    run.stepMixAndSubmit();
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
