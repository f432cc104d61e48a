// A settings page of ten rows (five check boxes, five values: the gameplay
// page) on the generated content: building it, and one idle frame of it
// once its rows have settled, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ClientPrefs.h"
#include "PlayerSettings.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "options/GameplaySettingsSubState.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Trace.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

// The generated content as the working folder.
struct ContentFolder {
  ContentFolder() : previous(fs::current_path()) { fs::current_path(fs::path(DV_CONTENT_DIR).parent_path()); }
  ~ContentFolder() { fs::current_path(previous); }
  fs::path previous;
};

// A game on a stage that is never shown, with the first player's controls.
struct PageGame {
  PageGame() {
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
  }
  ~PageGame() { stage->removeChild(game); }
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
};

platform::rt::Trace::Sink quietTraces() {
  return platform::rt::Trace::setSink([](const char*, int, std::string_view) {});
}

}  // namespace

static void BM_OptionsPage_BuildTenRows(benchmark::State& state) {
  auto oldSink = quietTraces();
  {
    ContentFolder content;
    PageGame g;
    make<options::GameplaySettingsSubState>()->destroy();  // images and font cached, as on a second opening
    size_t rows = 0;
    for (auto _ : state) {
      Ref<options::GameplaySettingsSubState> page = make<options::GameplaySettingsSubState>();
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
  auto oldSink = quietTraces();
  {
    ContentFolder content;
    PageGame g;
    Ref<options::GameplaySettingsSubState> page = make<options::GameplaySettingsSubState>();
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
