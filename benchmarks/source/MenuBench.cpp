// The menus' costs on the generated content:
//
// - a bold sprite-font line of 40 characters built at once (time per line);
// - the same line typed out glyph by glyph on its timer (time per glyph,
//   the reveal's ticks included);
// - one idle frame of the main menu in a hidden window (logic step, draw,
//   GL submission): time per frame and heap allocations per frame, which
//   must be 0 once warm.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "Alphabet.h"
#include "ClientPrefs.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

// 40 characters: letters, digits, spaces and punctuation the atlas has.
const std::string LINE = "The quick drum beats 42 times, all night!";

struct ContentFolder {
  ContentFolder() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    Paths::currentModDirectory = "";
  }
  ~ContentFolder() { fs::current_path(previous); }
  fs::path previous;
};

int64_t glyphsOf(Alphabet& text) {
  int64_t n = 0;
  for (auto& m : text.group->members) n += static_cast<bool>(m);
  return n;
}

}  // namespace

static void BM_Alphabet_BoldLineAtOnce(benchmark::State& state) {
  ContentFolder folder;
  auto kept = make<Alphabet>(0, 0, LINE, true);  // the atlas stays loaded
  int64_t glyphs = glyphsOf(*kept);
  for (auto _ : state) {
    auto line = make<Alphabet>(0, 0, LINE, true);
    benchmark::DoNotOptimize(line.get());
    line->destroy();
  }
  state.counters["characters"] = static_cast<double>(LINE.size());
  state.counters["glyphs"] = static_cast<double>(glyphs);
  kept->destroy();
}
BENCHMARK(BM_Alphabet_BoldLineAtOnce)->Unit(benchmark::kMicrosecond);

static void BM_Alphabet_TypedReveal(benchmark::State& state) {
  ContentFolder folder;
  auto savedTimers = flixel::util::FlxTimer::globalManager;
  auto timers = make<flixel::util::FlxTimerManager>();
  flixel::util::FlxTimer::globalManager = timers;
  auto kept = make<Alphabet>(0, 0, LINE, true);
  int64_t glyphs = 0;
  for (auto _ : state) {
    auto line = make<Alphabet>(0, 0, LINE, true, true, 0.05);
    // The first tick starts the reveal; each later one adds a glyph.
    for (int tick = 0; tick < 200 && !line->finishedText; ++tick) timers->update(0.05);
    glyphs = glyphsOf(*line);
    line->destroy();
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  // Seconds per glyph.
  state.counters["per_glyph"] = benchmark::Counter(static_cast<double>(glyphs),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  kept->destroy();
  flixel::util::FlxTimer::globalManager = savedTimers;
}
BENCHMARK(BM_Alphabet_TypedReveal)->Unit(benchmark::kMicrosecond);

static void BM_MainMenu_IdleFrame(benchmark::State& state) {
  ContentFolder folder;
  ClientPrefs::restoreDefaults();
  platform::app::ApplicationConfig config;
  config.window.hidden = true;
  auto app = make<platform::app::Application>(config);
  auto stage = platform::display::Stage::createFor(*app);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  int32_t now = 0;
  auto frame = [&] {
    now += 17;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  };
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  auto game = make<flixel::FlxGame>(1280, 720, &MainMenuState::static_class(), 1.0, 60, 60, true);
  game->getTimer = [&now] { return now; };
  platform::app::Lib::get_current()->addChild(game);
  // Ten seconds: the camera has settled and every animation has looped.
  for (int warm = 0; warm < 600; ++warm) frame();
  if (!flixel::FlxG::get_state().cast<MainMenuState>()) state.SkipWithError("the main menu did not open");
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) frame();
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm idle frame of the main menu allocated");
  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(game);
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  stage->detach();
  Paths::currentTrackedAssets.clear();
}
BENCHMARK(BM_MainMenu_IdleFrame)->Unit(benchmark::kMicrosecond);
