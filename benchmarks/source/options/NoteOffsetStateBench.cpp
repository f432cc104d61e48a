// The calibration screen's delay mode on the generated content: one frame
// with the song clock standing between beats (the bar reading the delay by
// name, the key checks, the step tracking), which must allocate nothing
// once warm, and one beat reaction that pulses (dance, zoom and text tweens).
#include <benchmark/benchmark.h>

#include "OptionsBenchHost.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "options/NoteOffsetState.h"

namespace note_offset_bench {

// The screen made current and switched to its delay mode, the music held.
platform::rt::Ref<options::NoteOffsetState> delayScreen(options_bench::PageGame& g) {
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  auto screen = platform::rt::make<options::NoteOffsetState>();
  flixel::FlxG::switchState(screen);
  g.game->step();
  screen->onComboMenu = false;
  screen->updateMode();
  if (auto music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr) music->pause();
  return screen;
}

}  // namespace note_offset_bench

static void BM_NoteOffset_DelayModeFrame(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    options_bench::ContentFolder content;
    options_bench::PageGame g;
    auto screen = note_offset_bench::delayScreen(g);
    const double frame = 1.0 / 60;
    for (int warm = 0; warm < 600; ++warm) {
      g.game->updateInput();
      screen->update(frame);
    }
    const int64_t before = bench::allocationsSoFar();
    for (auto _ : state) {
      g.game->updateInput();
      screen->update(frame);
    }
    const int64_t allocated = bench::allocationsSoFar() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    if (allocated != 0) state.SkipWithError("a warm frame of the delay mode allocated");
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_NoteOffset_DelayModeFrame);

static void BM_NoteOffset_BeatPulse(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    options_bench::ContentFolder content;
    options_bench::PageGame g;
    auto screen = note_offset_bench::delayScreen(g);
    screen->curBeat = 2;
    const int64_t before = bench::allocationsSoFar();
    for (auto _ : state) {
      screen->lastBeatHit = -1;
      screen->beatHit();
    }
    const int64_t allocated = bench::allocationsSoFar() - before;
    state.counters["allocs_per_pulse"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_NoteOffset_BeatPulse);
