// Cost of a frame (step and draw, no rendering) of a state with 500 sprites:
// (a) alone, (b) with the debugger host attached but hidden, (c) shown with
// the Pointer tool and 50 selected sprites outlined, (d) shown with the
// Transform tool on a target. Hidden must cost nothing and allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "tests/engine/debug/DebuggerTestHost.h"

namespace {

using platform::rt::make;
using platform::rt::Ref;

enum class Mode { Alone, Hidden, Pointer, Transform };

struct World {
  explicit World(Mode mode) {
    stage = make<platform::display::Stage>(1280, 720);
    root = make<platform::display::Sprite>();
    stage->addChild(root);
    platform::app::Lib::set_current(root);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    root->addChild(game);
    game->step();
    for (int i = 0; i < 500; ++i) {
      auto s = make<flixel::FlxSprite>((i % 25) * 50.0, (i / 25) * 35.0);
      s->makeGraphic(20, 20);
      sprites.push_back(s);
      flixel::FlxG::get_state()->add(s);
    }
    if (mode != Mode::Alone) host = std::make_unique<testing_debug::DebuggerTestHost>(stage.get());
    if (mode == Mode::Pointer || mode == Mode::Transform) {
      host->toggle();
      for (int i = 0; i < 50; ++i) host->tools->selectedItems->add(sprites[static_cast<size_t>(i)]);
      using namespace flixel::system::debug::interaction::tools;
      const platform::rt::ClassInfo& tool = mode == Mode::Pointer ? Pointer::static_class() : Transform::static_class();
      host->tools->setActiveTool(host->tools->getTool(&tool));
    }
    for (int i = 0; i < 10; ++i) frame();
  }
  ~World() {
    host.reset();
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    root->removeChild(game);
    platform::app::Lib::set_current(nullptr);
    flixel::FlxG::game = nullptr;
  }
  void frame() {
    game->step();
    game->draw();
  }
  Ref<platform::display::Stage> stage;
  Ref<platform::display::Sprite> root;
  Ref<flixel::FlxGame> game;
  std::vector<Ref<flixel::FlxSprite>> sprites;
  std::unique_ptr<testing_debug::DebuggerTestHost> host;
};

void measure(benchmark::State& state, Mode mode) {
  World world(mode);
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) world.frame();
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

}  // namespace

static void BM_DebuggerTools_A_NoHost(benchmark::State& state) { measure(state, Mode::Alone); }
BENCHMARK(BM_DebuggerTools_A_NoHost)->Unit(benchmark::kMicrosecond);

static void BM_DebuggerTools_B_Hidden(benchmark::State& state) { measure(state, Mode::Hidden); }
BENCHMARK(BM_DebuggerTools_B_Hidden)->Unit(benchmark::kMicrosecond);

static void BM_DebuggerTools_C_Pointer50Selected(benchmark::State& state) { measure(state, Mode::Pointer); }
BENCHMARK(BM_DebuggerTools_C_Pointer50Selected)->Unit(benchmark::kMicrosecond);

static void BM_DebuggerTools_D_Transform(benchmark::State& state) { measure(state, Mode::Transform); }
BENCHMARK(BM_DebuggerTools_D_Transform)->Unit(benchmark::kMicrosecond);
