// Setting a song up: the switch into song play on a generated chart of 2,000
// notes (a third of them holds, both sides) over "Lantern Steps"'s music, the
// generated stage and its three singers and the HUD. "Warm" keeps the image
// and sound caches of the previous set-up, as a restart does; "cold" empties
// them first, as the first song after the menus does. The floor of a set-up
// is measured in the same run: the PNG files a cold set-up decodes, read and
// decoded one after another on one thread by libpng alone (`floor_ms`), and
// `ratio` is the set-up's time over it. And the week list the menus rebuild
// on every visit: 50 weeks spread over 10 mod folders.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "SongPictures.h"
#include "WeekData.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

namespace bench_setup {

namespace fs = std::filesystem;
using flixel::addons::transition::FlxTransitionableState;

// 2,000 notes in 50 sections of 40, alternating sides, every third a hold.
std::string twoThousandNoteChart() {
  std::string text = "{\"song\": {\"song\": \"Lantern Steps\", \"bpm\": 120, \"speed\": 2, \"needsVoices\": true,"
                     " \"stage\": \"stage\", \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\","
                     " \"notes\": [";
  double time = 0;
  for (int s = 0; s < 50; ++s) {
    if (s) text += ",";
    text += "{\"lengthInSteps\": 16, \"mustHitSection\": " + std::string(s % 2 ? "true" : "false") +
            ", \"sectionNotes\": [";
    for (int n = 0; n < 40; ++n, time += 50) {
      if (n) text += ",";
      text += "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", " +
              std::to_string(n % 3 == 0 ? 400 : 0) + "]";
    }
    text += "]}";
  }
  return text + "]}}";
}

// An empty screen to come from, so each iteration is one switch.
class EmptyScreen : public flixel::FlxState {
  RT_DECLARE_CLASS(EmptyScreen, flixel::FlxState)
};

class SetUpGame {
 public:
  SetUpGame() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    Paths::currentModDirectory = "";
    platform::rt::registerClass<EmptyScreen>();
    // As the game's start-up does: cached graphics outlive a screen switch.
    flixel::graphics::FlxGraphic::defaultPersist = true;
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    chart = Song::parseJSONshit(twoThousandNoteChart());
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = platform::rt::make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = platform::rt::make<flixel::FlxGame>(1280, 720, &EmptyScreen::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    step();
    // The game has drawn its menus before any song: the renderer is up.
    stage->render();
  }
  ~SetUpGame() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    PlayState::SONG = platform::rt::Value();
    FlxTransitionableState::skipNextTransIn = false;
    FlxTransitionableState::skipNextTransOut = false;
    flixel::graphics::FlxGraphic::defaultPersist = false;
    fs::current_path(previous);
  }
  void step() {
    now += 17;
    game->step();
  }
  // One switch: the old screen goes, song play is created and updated once.
  void switchToSong() {
    PlayState::SONG = chart;
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    flixel::FlxG::switchState(platform::rt::make<PlayState>());
    step();
  }
  void leaveSong() {
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    flixel::FlxG::switchState(platform::rt::make<EmptyScreen>());
    step();
  }
  static void emptyCaches() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
  }

  fs::path previous;
  platform::rt::Value chart;
  platform::rt::Ref<platform::app::Application> app;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

// The files of the images Paths holds, as their first load reads them.
std::vector<std::string> trackedImageFiles() {
  std::vector<std::string> files;
  for (const auto& [key, graphic] : Paths::currentTrackedAssets) {
    const std::string modPath = Paths::modsImages(key);
    if (Paths::existsOnDisk(modPath)) continue;  // the benchmark's content has no mods
    files.push_back(platform::assets::Assets::getPath(Paths::getPath("images/" + key + ".png", "IMAGE")));
  }
  return files;
}

// Reads and decodes the files one after another with libpng alone, into one
// buffer: the least a set-up on one thread can spend on its pictures. The
// best of three passes, in milliseconds.
double decodeFloorMs(const std::vector<std::string>& files) {
  std::vector<uint8_t> pixels;
  double best = 0;
  for (int pass = 0; pass < 3; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) {
      std::vector<uint8_t> bytes = platform::rt::FileSystem::getBytes(file, platform::rt::FileSystem::IMAGE_LIMIT);
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) std::abort();
      image.format = PNG_FORMAT_BGRA;
      pixels.resize(PNG_IMAGE_SIZE(image));
      if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) std::abort();
      benchmark::DoNotOptimize(pixels.data());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = pass == 0 ? ms : std::min(best, ms);
  }
  return best;
}

// Arg 0: warm caches, 1: cold, 2: cold with the pictures decoded one by one
// as set-up loads them instead of ahead, 3: warm without decoding ahead.
void BM_PlayStateCreate2000Notes(benchmark::State& state) {
  const bool cold = state.range(0) == 1 || state.range(0) == 2;
  const bool ahead = state.range(0) < 2;
  SongPictures::ahead = ahead;
  SetUpGame run;
  run.switchToSong();  // the first set-up fills the caches for the warm runs
  const std::vector<std::string> files = trackedImageFiles();
  run.leaveSong();
  const double floorMs = decodeFloorMs(files);
  double setUpMs = 0, firstFrameMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) SetUpGame::emptyCaches();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run.switchToSong();
    setUpMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Song play's first frame drawn: every picture the song holds goes to
    // the card then (and the rest of the large ones' decoding finishes).
    const auto drawn = std::chrono::steady_clock::now();
    run.stage->render();
    for (const auto& [key, graphic] : Paths::currentTrackedAssets)
      if (graphic && graphic->get_bitmap()) run.stage->get_renderer()->get_textures().get(*graphic->get_bitmap());
    glFinish();
    firstFrameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn).count();
    run.leaveSong();
    state.ResumeTiming();
  }
  state.counters["notes"] = 2000;
  state.counters["pictures"] = static_cast<double>(files.size());
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = setUpMs / static_cast<double>(state.iterations()) / floorMs;
  state.counters["first_frame_ms"] = firstFrameMs / static_cast<double>(state.iterations());
  state.counters["to_first_frame_ms"] = (setUpMs + firstFrameMs) / static_cast<double>(state.iterations());
  state.SetLabel(std::string(cold ? "cold caches" : "warm caches") + (ahead ? "" : ", nothing decoded ahead"));
  SongPictures::ahead = true;
}
BENCHMARK(BM_PlayStateCreate2000Notes)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(10);

// 10 mod folders of 5 weeks each, enabled in "modsList.txt", each week with
// three songs, beside the packaged weeks.
struct WeekFolders {
  WeekFolders() {
    std::string templ = (fs::temp_directory_path() / "dv-bench-weeks-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    fs::copy(fs::path(DV_CONTENT_DIR), root / "assets", fs::copy_options::recursive);
    std::ofstream list(root / "modsList.txt");
    for (int m = 0; m < 10; ++m) {
      const std::string mod = "bench-mod-" + std::to_string(m);
      list << mod << "|1\n";
      fs::create_directories(root / "mods" / mod / "weeks");
      for (int w = 0; w < 5; ++w) {
        platform::rt::Value week = WeekData::createWeekFile();
        week.set("weekName", "Bench Week " + std::to_string(m * 5 + w));
        std::ofstream(root / "mods" / mod / "weeks" / ("bench-week-" + std::to_string(m * 5 + w) + ".json"))
            << platform::rt::Json::stringify(week, "\t");
      }
    }
  }
  fs::path root;
};

void BM_WeekDataReloadWeekFiles50Weeks10Mods(benchmark::State& state) {
  static WeekFolders* folders = new WeekFolders();  // kept for the whole run
  const fs::path previous = fs::current_path();
  fs::current_path(folders->root);
  for (auto _ : state) {
    WeekData::reloadWeekFiles(false);
    benchmark::DoNotOptimize(WeekData::weeksList.data());
  }
  state.counters["weeks"] = static_cast<double>(WeekData::weeksList.size());
  fs::current_path(previous);
}
BENCHMARK(BM_WeekDataReloadWeekFiles50Weeks10Mods)->Unit(benchmark::kMicrosecond);

}  // namespace bench_setup

RT_REFLECT(bench_setup::EmptyScreen, "bench.setup.EmptyScreen") { c.constructor<>(); }
