// Characters, icons and stage props on the generated content: loading one
// character from its file with a new atlas (cold) and with its graphic and
// frames cached (warm), and one frame update of what song play shows (three
// characters, two icons following trackers, twenty props) driven by the song
// clock, which must allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BGSprite.h"
#include "Boyfriend.h"
#include "Character.h"
#include "Conductor.h"
#include "HealthIcon.h"
#include "Paths.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

// The generated game folder as the working folder while a benchmark runs.
struct ContentFolder {
  ContentFolder() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    if (!flixel::FlxG::random) flixel::FlxG::random = make<flixel::math::FlxRandom>();
    Paths::currentModDirectory = "";
    Paths::currentLevel.reset();
  }
  ~ContentFolder() { fs::current_path(previous); }
  fs::path previous;
};

void dropLoadedImages() {
  Paths::currentTrackedAssets.clear();
  Paths::localTrackedAssets.clear();
  flixel::FlxG::bitmap->reset();
  platform::assets::Assets::get_cache()->clear();
}

}  // namespace

static void BM_Character_LoadCold(benchmark::State& state) {
  ContentFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    dropLoadedImages();
    state.ResumeTiming();
    benchmark::DoNotOptimize(make<Character>(0, 0, std::string("bf")));
  }
  dropLoadedImages();
}
BENCHMARK(BM_Character_LoadCold)->Unit(benchmark::kMillisecond);

static void BM_Character_LoadWarm(benchmark::State& state) {
  ContentFolder folder;
  dropLoadedImages();
  auto kept = make<Character>(0, 0, std::string("bf"));  // keeps the graphic and its frames
  for (auto _ : state) benchmark::DoNotOptimize(make<Character>(0, 0, std::string("bf")));
  kept = nullptr;
  dropLoadedImages();
}
BENCHMARK(BM_Character_LoadWarm)->Unit(benchmark::kMillisecond);

namespace {

// Song play's world in one group: twenty props (still pictures and
// animated boppers), the three singers and two icons with their trackers.
struct SongFrame {
  SongFrame() {
    world = make<flixel::group::FlxGroup>();
    for (int i = 0; i < 20; ++i) {
      Ref<BGSprite> prop = i % 2 ? make<BGSprite>(std::string("stageback"), i * 10.0, 0, 0.9, 0.9)
                                 : make<BGSprite>(std::string("characters/bf"), i * 10.0, 0, 0.9, 0.9,
                                                  std::vector<std::string>{"bf idle dance"}, true);
      props.push_back(prop);
      world->add(prop);
    }
    gf = make<Character>(400, 130, std::string("gf"));
    dad = make<Character>(100, 100, std::string("dad"));
    bf = make<Boyfriend>(770, 100, std::string("bf"));
    world->add(gf);
    world->add(dad);
    world->add(bf);
    for (bool player : {true, false}) {
      auto tracker = make<flixel::FlxSprite>(100, 600);
      tracker->makeGraphic(300, 20);
      auto icon = make<HealthIcon>(player ? bf->healthIcon : dad->healthIcon, player);
      icon->sprTracker = tracker;
      world->add(tracker);
      world->add(icon);
    }
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
  }

  // One update at 60 frames per second: the clock, the beat (dances and
  // the props' idles), a sing every other beat, then every member.
  void step() {
    const double elapsed = 1.0 / 60;
    Conductor::songPosition += elapsed * 1000;
    int32_t beat = static_cast<int32_t>(std::floor(Conductor::songPosition / Conductor::crochet));
    if (beat != curBeat) {
      curBeat = beat;
      gf->dance();
      for (const Ref<BGSprite>& prop : props) prop->dance(true);
      if (beat % 2) {
        dad->playAnim("singLEFT", true);
        bf->playAnim("singUP", true);
      } else if (!bf->animation->get_curAnim()->name.starts_with("idle")) {
        bf->dance();
      }
    }
    world->update(elapsed);
  }

  Ref<flixel::group::FlxGroup> world;
  std::vector<Ref<BGSprite>> props;
  Ref<Character> gf, dad;
  Ref<Boyfriend> bf;
  int32_t curBeat = 0;
};

}  // namespace

static void BM_GameplayObjects_Frame(benchmark::State& state) {
  ContentFolder folder;
  dropLoadedImages();
  SongFrame song;
  for (int warm = 0; warm < 600; ++warm) song.step();  // ten seconds: every animation has played
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) song.step();
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm frame of characters, icons and props allocated");
}
BENCHMARK(BM_GameplayObjects_Frame);
