// The game foundation's hot paths: a warm Paths.image hit (it still tests
// the disk for the mod file, then one map lookup and a list append).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Paths.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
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

}  // namespace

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
