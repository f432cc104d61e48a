// The dialogue portrait editor's frame on the generated content, in a hidden
// 1280 x 720 window: the "bf" portrait talking, both ghosts, the bubble, the
// typed example line and both panels; logic step, draw and GL submission per
// frame. Against it, the frame of song play's dialogue box showing the same
// portrait and a line of the same text (the floor), in the same run; the
// ratio is the editor's cost over the floor. Heap allocations per warm frame
// are counted too: the example line has finished typing within the two warm
// seconds, and nothing else is rebuilt per frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "ClientPrefs.h"
#include "DialogueBoxVeltrum.h"
#include "Paths.h"
#include "benchmarks/support/AllocationCounter.h"
#include "editors/DialogueCharacterEditorState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Json.h"

namespace {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

// A game in a hidden window on the generated content, stepped by hand.
struct HiddenGame {
  HiddenGame() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    Paths::currentModDirectory = "";
    ClientPrefs::restoreDefaults();
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    game = make<flixel::FlxGame>(1280, 720, &flixel::FlxState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    frame();
  }
  ~HiddenGame() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    Paths::currentTrackedAssets.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    fs::current_path(previous);
  }
  void frame() {
    now += 17;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  }
  void show(const Ref<flixel::FlxState>& screen) {
    flixel::FlxG::switchState(screen);
    for (int i = 0; i < 3; ++i) frame();
  }
  // Times `state`'s frames, after two warm seconds, with the allocations.
  void measure(benchmark::State& state) {
    for (int warm = 0; warm < 120; ++warm) frame();
    int64_t before = bench::allocationsSoFar();
    for (auto _ : state) frame();
    int64_t allocated = bench::allocationsSoFar() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  }

  fs::path previous;
  Ref<platform::app::Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

}  // namespace

static void BM_PortraitEditor_Frame(benchmark::State& state) {
  HiddenGame game;
  auto editor = make<editors::DialogueCharacterEditorState>();
  game.show(editor);
  if (flixel::FlxG::get_state() != editor || !editor->character) {
    state.SkipWithError("the portrait editor did not open");
    return;
  }
  game.measure(state);
}
BENCHMARK(BM_PortraitEditor_Frame)->Unit(benchmark::kMillisecond);

static void BM_PortraitEditor_FloorDialogueBox(benchmark::State& state) {
  HiddenGame game;
  auto screen = make<flixel::FlxState>();
  game.show(screen);
  auto box = make<DialogueBoxVeltrum>(platform::rt::Json::parse(
      "{\"dialogue\": [{\"portrait\": \"bf\", \"expression\": \"talk\", \"text\": \"" +
      editors::DialogueCharacterEditorState::DEFAULT_TEXT + "\", \"speed\": 0.05}]}"));
  screen->add(box);
  game.measure(state);
}
BENCHMARK(BM_PortraitEditor_FloorDialogueBox)->Unit(benchmark::kMillisecond);
