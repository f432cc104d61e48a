// A settings page of ten rows (five check boxes, five values: the gameplay
// page) on the generated content: building it, and one idle frame of it
// once its rows have settled, which must allocate nothing.
#include <benchmark/benchmark.h>

#include "OptionsBenchHost.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "options/GameplaySettingsSubState.h"


static void BM_OptionsPage_BuildTenRows(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    options_bench::ContentFolder content;
    options_bench::PageGame g;
    platform::rt::make<options::GameplaySettingsSubState>()->destroy();  // images and font cached, as on a second opening
    size_t rows = 0;
    for (auto _ : state) {
      platform::rt::Ref<options::GameplaySettingsSubState> page = platform::rt::make<options::GameplaySettingsSubState>();
      state.PauseTiming();
      rows = page->optionsArray.size();
      page->destroy();
      page = nullptr;
      state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_OptionsPage_BuildTenRows)->Unit(benchmark::kMicrosecond);

static void BM_OptionsPage_IdleFrameTenRows(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    options_bench::ContentFolder content;
    options_bench::PageGame g;
    platform::rt::Ref<options::GameplaySettingsSubState> page = platform::rt::make<options::GameplaySettingsSubState>();
    const double frame = 1.0 / 60;
    for (int warm = 0; warm < 600; ++warm) {
      g.game->updateInput();
      page->update(frame);
    }
    int64_t before = bench::allocationsSoFar();
    for (auto _ : state) {
      g.game->updateInput();
      page->update(frame);
    }
    int64_t allocated = bench::allocationsSoFar() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["rows"] = static_cast<double>(page->optionsArray.size());
    if (allocated != 0) state.SkipWithError("a warm idle frame of a settings page allocated");
    page->destroy();
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_OptionsPage_IdleFrameTenRows);
