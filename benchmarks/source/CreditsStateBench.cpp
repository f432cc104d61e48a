// Building the credits screen with 300 rows from mod credits files (three
// mod folders of 100 rows each, in a game folder of its own beside the
// generated assets), icons and font cached as on a second visit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CreditsState.h"
#include "benchmarks/source/options/OptionsBenchHost.h"
#include "engine/core/FlxG.h"

namespace credits_bench {

namespace fs = std::filesystem;

// The generated assets (linked) and three mods of 100 credits rows each.
struct CreditsFolder {
  CreditsFolder() : previous(fs::current_path()) {
    root = fs::temp_directory_path() / ("dv-credits-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "mods");
    fs::create_directory_symlink(DV_CONTENT_DIR, root / "assets");
    for (int m = 0; m < 3; ++m) {
      const fs::path data = root / "mods" / ("mod" + std::to_string(m)) / "data";
      fs::create_directories(data);
      std::ofstream out(data / "credits.txt", std::ios::binary);
      out << "Mod " << m << " Team";
      for (int i = 1; i < 100; ++i)
        out << "\nPerson " << m << "-" << i << "::" << (i % 2 ? "team" : "contributor")
            << "::Line one\\nline two::https://example.org/" << i << "::" << (i % 3 ? "3A9BEF" : "E0A040");
    }
    fs::current_path(root);
  }
  ~CreditsFolder() {
    fs::current_path(previous);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path previous, root;
};

}  // namespace credits_bench

static void BM_Credits_Build300ModRows(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    credits_bench::CreditsFolder folder;
    options_bench::PageGame g;
    auto warm = platform::rt::make<CreditsState>();
    warm->create();
    warm->destroy();
    size_t rows = 0;
    for (auto _ : state) {
      auto screen = platform::rt::make<CreditsState>();
      screen->create();
      state.PauseTiming();
      rows = screen->creditsStuff.size();
      screen->destroy();
      screen = nullptr;
      state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_Credits_Build300ModRows)->Unit(benchmark::kMillisecond);
