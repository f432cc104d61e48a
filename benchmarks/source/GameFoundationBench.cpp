// The game foundation's hot paths: a warm Paths.image hit (it still tests
// the disk for the mod file, then one map lookup and a list append), and one
// song-play frame of control queries, which must allocate nothing once warm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ClientPrefs.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"

namespace {

namespace fs = std::filesystem;

// A game folder with one packaged image and an active mod without it, as
// the working folder for the whole run.
struct ImageFolder {
  ImageFolder() {
    std::string templ = (fs::temp_directory_path() / "dv-bench-paths-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    fs::create_directories(root + "/assets/images");
    fs::create_directories(root + "/mods/someMod/images");
    platform::rt::make<platform::display::BitmapData>(64, 64, true, 0xFF336699u)
        ->savePng(root + "/assets/images/menuBG.png");
    fs::current_path(root);
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
    Paths::currentModDirectory = "someMod";
    Paths::image("menuBG");
  }
  std::string root;
};

ImageFolder& imageFolder() {
  static ImageFolder* folder = new ImageFolder();  // kept for the whole run
  return *folder;
}

// A game on a stage that is never shown, with the first player's controls
// on the default binds.
struct ControlsGame {
  ControlsGame() {
    stage = platform::rt::make<platform::display::Stage>(1280, 720);
    game = platform::rt::make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
    controls = PlayerSettings::player1->controls;
  }
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  platform::rt::Ref<Controls> controls;
};

ControlsGame& controlsGame() {
  static ControlsGame* instance = new ControlsGame();  // kept for the whole run
  return *instance;
}

// What song play asks in one frame: the four lanes held, pressed and
// released, pause and reset.
int songPlayQueries(Controls& c) {
  return c.get_NOTE_LEFT() + c.get_NOTE_DOWN() + c.get_NOTE_UP() + c.get_NOTE_RIGHT() + c.get_NOTE_LEFT_P() +
         c.get_NOTE_DOWN_P() + c.get_NOTE_UP_P() + c.get_NOTE_RIGHT_P() + c.get_NOTE_LEFT_R() + c.get_NOTE_DOWN_R() +
         c.get_NOTE_UP_R() + c.get_NOTE_RIGHT_R() + c.get_PAUSE() + c.get_RESET();
}

}  // namespace

// Each iteration is one step: the input update starts a new tick, then every
// query is asked four times (the first evaluates its bindings, the others
// read the tick's cached answer).
static void BM_Controls_SongPlayFrame(benchmark::State& state) {
  ControlsGame& g = controlsGame();
  for (int warm = 0; warm < 10; ++warm) {
    g.game->updateInput();
    for (int ask = 0; ask < 4; ++ask) benchmark::DoNotOptimize(songPlayQueries(*g.controls));
  }
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    g.game->updateInput();
    for (int ask = 0; ask < 4; ++ask) benchmark::DoNotOptimize(songPlayQueries(*g.controls));
  }
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm frame of control queries allocated");
}
BENCHMARK(BM_Controls_SongPlayFrame);

static void BM_Paths_ImageWarmHit(benchmark::State& state) {
  imageFolder();
  Paths::localTrackedAssets.clear();
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) benchmark::DoNotOptimize(Paths::image("menuBG"));
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  Paths::localTrackedAssets.clear();
}
BENCHMARK(BM_Paths_ImageWarmHit);
