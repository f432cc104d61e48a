// Free play over 200 songs in 20 weeks (a generated fixture beside the
// generated sprite font, icons and background): building the screen, and
// one idle frame of it once the rows have settled and the best score is
// shown, which must allocate nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClientPrefs.h"
#include "FreeplayState.h"
#include "Highscore.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Trace.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

constexpr int kWeeks = 20;
constexpr int kSongsPerWeek = 10;

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The generated pictures free play draws, and 20 week files of 10 songs.
struct FreeplayFolder {
  FreeplayFolder() : previous(fs::current_path()) {
    std::string templ = (fs::temp_directory_path() / "dv-bench-freeplay-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    const fs::path content(DV_CONTENT_DIR);
    const fs::path assets = root / "assets";
    fs::create_directories(assets / "images");
    for (const char* file : {"alphabet.png", "alphabet.xml", "menuDesat.png"})
      fs::copy_file(content / "images" / file, assets / "images" / file);
    fs::copy(content / "images" / "icons", assets / "images" / "icons", fs::copy_options::recursive);
    fs::copy(content / "fonts", assets / "fonts", fs::copy_options::recursive);
    std::string list;
    const char* icons[] = {"bf", "dad", "gf"};
    for (int w = 0; w < kWeeks; ++w) {
      std::string name = "week" + std::to_string(w);
      list += name + "\n";
      std::string songs;
      for (int s = 0; s < kSongsPerWeek; ++s) {
        if (s) songs += ", ";
        songs += "[\"Song " + std::to_string(w) + " " + std::to_string(s) + "\", \"" + icons[(w + s) % 3] +
                 "\", [" + std::to_string(40 + 10 * w) + ", " + std::to_string(20 * s) + ", 200]]";
      }
      writeText(assets / "weeks" / (name + ".json"),
                "{\"songs\": [" + songs + "], \"weekCharacters\": [\"dad\", \"bf\", \"gf\"], \"startUnlocked\": true,"
                " \"hideFreeplay\": false, \"hideStoryMode\": false, \"difficulties\": \"\"}");
    }
    writeText(assets / "weeks" / "weekList.txt", list);
    fs::current_path(root);
    // The scores read while building go to a save of the fixture's own.
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousData = old;
    setenv("XDG_DATA_HOME", (root / "saves").c_str(), 1);
  }
  ~FreeplayFolder() {
    if (previousData.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", previousData.c_str(), 1);
    fs::current_path(previous);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  fs::path previous;
  std::string previousData;
};

// A game on a stage that is never shown, with the first player's controls.
struct MenuGame {
  MenuGame() {
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
    Highscore::reset();
  }
  ~MenuGame() { stage->removeChild(game); }
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
};

Ref<FreeplayState> buildScreen() {
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  auto screen = make<FreeplayState>();
  screen->create();
  return screen;
}

// The screen traces every missing character file and icon lookup.
platform::rt::Trace::Sink quietTraces() {
  return platform::rt::Trace::setSink([](const char*, int, std::string_view) {});
}

}  // namespace

static void BM_FreeplayState_Create200Songs(benchmark::State& state) {
  auto oldSink = quietTraces();
  {
    FreeplayFolder folder;
    MenuGame g;
    buildScreen()->destroy();  // the images and the font are cached from here on, as on a return to free play
    size_t rows = 0;
    for (auto _ : state) {
      Ref<FreeplayState> screen = buildScreen();
      state.PauseTiming();
      rows = screen->songs.size();
      screen->destroy();
      screen = nullptr;
      state.ResumeTiming();
    }
    state.counters["songs"] = static_cast<double>(rows);
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_FreeplayState_Create200Songs)->Unit(benchmark::kMillisecond);

static void BM_FreeplayState_IdleFrame200Songs(benchmark::State& state) {
  auto oldSink = quietTraces();
  {
    FreeplayFolder folder;
    MenuGame g;
    Highscore::saveScore("Song 0 0", 123456, 1, 0.9534);
    Ref<FreeplayState> screen = buildScreen();
    const double frame = 1.0 / 60;
    for (int warm = 0; warm < 600; ++warm) {
      g.game->updateInput();
      screen->update(frame);
    }
    int64_t before = bench::allocationsSoFar();
    for (auto _ : state) {
      g.game->updateInput();
      screen->update(frame);
    }
    int64_t allocated = bench::allocationsSoFar() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["songs"] = static_cast<double>(screen->songs.size());
    benchmark::DoNotOptimize(screen->lerpScore);
    if (allocated != 0) state.SkipWithError("a warm idle frame of free play allocated");
    screen->destroy();
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_FreeplayState_IdleFrame200Songs);
