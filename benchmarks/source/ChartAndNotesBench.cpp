// Charts, notes, receptors and splashes: loading a 10,000-note chart the way
// song play does (read, trim, parse, stage folder, legacy conversion), one
// frame of Note.update for 2,000 notes, which must allocate nothing, and the
// drawing of one frame of the note field (both receptor rows, 40 notes and 4
// splashes, on the generated content): each owns its colour shift, yet they
// share one program and batch by texture; the same field with one shared
// shader is its floor, measured in the same run. The loads of the
// 10,000-note chart and of the 1 MB chart are compared with a bare simdjson
// parse of the same bytes and with their parse into values.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "ColorSwap.h"
#include "Conductor.h"
#include "Note.h"
#include "NoteSplash.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "StrumNote.h"
#include "benchmarks/support/AllocationCounter.h"
#include "benchmarks/support/JsonFloor.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/runtime/ClassBuilder.h"

namespace {

namespace fs = std::filesystem;

// 40 sections of 250 notes (every fourth a hold, every tenth typed), with
// 300 legacy event notes among them and no "events", so the conversion runs.
std::string bigChart() {
  std::string text = "{\"song\": {\"song\": \"Big Chart\", \"bpm\": 150, \"speed\": 2.5, \"needsVoices\": true,"
                     " \"player1\": \"bf\", \"player2\": \"dad\", \"player3\": \"gf\", \"notes\": [";
  double time = 0;
  int events = 0;
  for (int s = 0; s < 40; ++s) {
    if (s) text += ",";
    text += "{\"lengthInSteps\": 16, \"mustHitSection\": " + std::string(s % 2 ? "true" : "false") +
            ", \"sectionNotes\": [";
    for (int n = 0; n < 250; ++n, time += 10) {
      if (n) text += ",";
      std::string entry = "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", " +
                          std::to_string(n % 4 == 0 ? 300 : 0);
      if (n % 10 == 0) entry += ", \"Hurt Note\"";
      text += entry + "]";
      if (n % 33 == 0 && events < 300) {
        text += ", [" + std::to_string(time) + ", -1, \"Hey!\", \"BF\", \"0.6\"]";
        ++events;
      }
    }
    text += "]}";
  }
  return text + "]}}\n";
}

struct ChartFolder {
  ChartFolder() {
    std::string templ = (fs::temp_directory_path() / "dv-bench-chart-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    fs::create_directories(root + "/assets/data/big-chart");
    std::ofstream(root + "/assets/data/big-chart/big-chart-hard.json") << bigChart();
    fs::create_directories(root + "/assets/data/megabyte-chart");
    std::ofstream(root + "/assets/data/megabyte-chart/megabyte-chart.json") << bench::megabyteChart();
    fs::current_path(root);
  }
  std::string root;
};

ChartFolder& chartFolder() {
  static ChartFolder* folder = new ChartFolder();  // kept for the whole run
  return *folder;
}

// Against the floor of a bare simdjson parse of the chart's bytes, in the
// same run, on a settled heap; "parse_ms", the chart's parse into values and
// their freeing alone, shows what the load adds to it ("over_parse_ms").
void songLoad(benchmark::State& state, const char* song, const char* folder, const std::string& text) {
  chartFolder();
  bench::settleHeap();
  const double floorMs = bench::bareJsonParseMs(text);
  const double parseMs = bench::valueParseMs(text);
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      platform::rt::Value record = Song::loadFromJson(song, folder);
      benchmark::DoNotOptimize(record);
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double loadMs = totalMs / n;
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["load_ms"] = loadMs;
  state.counters["parse_ms"] = parseMs;
  state.counters["over_parse_ms"] = loadMs - parseMs;
  state.counters["floor_ms"] = floorMs;
  // A load (read, parse, conversion, free) over the floor.
  state.counters["floor_ratio"] = floorMs > 0 ? loadMs / floorMs : 0;
}

void BM_SongLoadFromJson10kNotes(benchmark::State& state) {
  static const std::string text = bigChart();
  songLoad(state, "Big Chart-Hard", "Big Chart", text);
}
BENCHMARK(BM_SongLoadFromJson10kNotes)->Unit(benchmark::kMillisecond);

// The chart BM_JsonParseChart parses, loaded as song play loads it.
void BM_SongLoadFromJsonChart1MB(benchmark::State& state) {
  songLoad(state, "megabyte-chart", "megabyte-chart", bench::megabyteChart());
}
BENCHMARK(BM_SongLoadFromJsonChart1MB)->Unit(benchmark::kMillisecond);

// Half the player's, half the opponent's, a quarter of them hold pieces,
// spread around the clock so every branch of the hit window runs. The skin
// is missing here: the placeholder is enough for the window and animation.
void BM_NoteUpdate2000(benchmark::State& state) {
  chartFolder();
  if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
  std::vector<platform::rt::Ref<Note>> notes;
  notes.reserve(2000);
  platform::rt::Ref<Note> prev;
  for (int i = 0; i < 2000; ++i) {
    const bool hold = i % 4 == 3;
    auto note = platform::rt::make<Note>(i * 5.0, i % 4, prev, hold);
    note->mustPress = i % 2 == 0;
    notes.push_back(note);
    prev = note;
  }
  Conductor::safeZoneOffset = 166.67;
  Conductor::songPosition = 5000;
  for (auto& note : notes) note->update(1.0 / 60);
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    for (auto& note : notes) note->update(1.0 / 60);
  }
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm frame of note updates allocated");
}
BENCHMARK(BM_NoteUpdate2000)->Unit(benchmark::kMicrosecond);

}  // namespace

// -- Drawing the note field ----------------------------------------------------

namespace bench_notes {

namespace fs = std::filesystem;

bool shareOneShader = false;

class NoteFieldState : public flixel::FlxState {
  RT_DECLARE_CLASS(NoteFieldState, flixel::FlxState)
 public:
  void create() override {
    flixel::FlxState::create();
    std::vector<platform::rt::Ref<flixel::FlxSprite>> sprites;
    for (int32_t player = 0; player < 2; ++player)
      for (int32_t lane = 0; lane < 4; ++lane) {
        auto strum = platform::rt::make<StrumNote>(PlayState::STRUM_X, 50, lane, player);
        add(strum);
        strum->postAddedToGroup();
        sprites.push_back(strum);
      }
    // Five rows of eight heads, every lane of both sides, on screen.
    for (int32_t i = 0; i < 40; ++i) {
      auto note = platform::rt::make<Note>(0, i % 4);
      note->mustPress = (i / 4) % 2 == 1;
      note->set_noteType(std::string());
      note->x = 92 + Note::swagWidth * (i % 4) + (note->mustPress ? 640 : 0);
      note->y = 180 + 100 * (i / 8);
      note->scrollFactor->set(0, 0);
      add(note);
      sprites.push_back(note);
    }
    for (int32_t lane = 0; lane < 4; ++lane) {
      auto splash = platform::rt::make<NoteSplash>(732 + Note::swagWidth * lane, 50, lane);
      add(splash);
      sprites.push_back(splash);
      splashes.push_back(splash);
    }
    if (shareOneShader) {
      auto shared = platform::rt::make<ColorSwap>();
      for (auto& sprite : sprites) sprite->shader = shared->shader;
    }
  }
  // A splash that has played out bursts again, so all four are drawn.
  void update(double elapsed) override {
    flixel::FlxState::update(elapsed);
    for (size_t lane = 0; lane < splashes.size(); ++lane) {
      NoteSplash& splash = *splashes[lane];
      if (splash.get_alive()) continue;
      splash.revive();
      splash.setupNoteSplash(732 + Note::swagWidth * static_cast<double>(lane), 50, static_cast<int32_t>(lane));
    }
  }

 private:
  std::vector<platform::rt::Ref<NoteSplash>> splashes;
};

// The game in a hidden window on the generated content, driven frame by
// frame with a fixed clock.
class NoteFieldGame {
 public:
  explicit NoteFieldGame(bool shared) : previous(fs::current_path()) {
    shareOneShader = shared;
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    Paths::currentModDirectory = "";
    PlayState::SONG = platform::rt::Value();
    PlayState::isPixelStage = false;
    platform::rt::registerClass<NoteFieldState>();
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = platform::rt::make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = platform::rt::make<flixel::FlxGame>(1280, 720, &NoteFieldState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    for (int i = 0; i < 3; ++i) frame();
  }
  ~NoteFieldGame() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    fs::current_path(previous);
  }
  void frame() {
    now += 17;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  }

  fs::path previous;
  platform::rt::Ref<platform::app::Application> app;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

// One frame's draw and GL submission, the step outside the time; the draw
// calls of the frame are added to `calls`.
double drawOneFrame(NoteFieldGame& run, int64_t& calls) {
  run.now += 17;
  run.game->step();
  const auto start = std::chrono::steady_clock::now();
  run.game->draw();
  run.stage->render();
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  run.app->get_window()->swapBuffers();
  calls += flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
  return us;
}

// The median frame of the field with one shared shader, the floor of the
// own-shader figure, taken in the same run.
double sharedShaderFloorUs() {
  NoteFieldGame floor(true);
  std::vector<double> us;
  int64_t calls = 0;
  for (int i = 0; i < 300; ++i) us.push_back(drawOneFrame(floor, calls));
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

// Arg 0: every object its own colour shift (as in the game), against the
// shared-shader floor ("floor_ratio", medians); 1: one shared shader.
void BM_NoteFieldDraw(benchmark::State& state) {
  const bool shared = state.range(0) == 1;
  const double floorUs = shared ? 0 : sharedShaderFloorUs();
  NoteFieldGame run(shared);
  int64_t calls = 0, draws = 0;
  std::vector<double> us;
  for (auto _ : state) {
    state.PauseTiming();
    run.now += 17;
    run.game->step();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run.game->draw();
    run.stage->render();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    run.app->get_window()->swapBuffers();
    calls += flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    ++draws;
    state.ResumeTiming();
  }
  std::sort(us.begin(), us.end());
  const double medianUs = us.empty() ? 0 : us[us.size() / 2];
  state.counters["median_us"] = medianUs;
  state.counters["draw_calls_per_frame"] = draws ? static_cast<double>(calls) / static_cast<double>(draws) : 0;
  state.counters["objects"] = 8 + 40 + 4;
  state.counters["own_shaders"] = shared ? 0 : 52;
  if (!shared) {
    state.counters["floor_us"] = floorUs;
    state.counters["floor_ratio"] = floorUs > 0 ? medianUs / floorUs : 0;
  }
}
BENCHMARK(BM_NoteFieldDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace bench_notes

RT_REFLECT(bench_notes::NoteFieldState, "bench.notes.NoteFieldState") { c.constructor<>(); }
