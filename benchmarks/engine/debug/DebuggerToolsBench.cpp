// Cost of a frame (step and draw, no rendering) of a state with 500 sprites:
// (a) alone, (b) with the debugger host attached but hidden, (c) shown with
// the Pointer tool and 50 selected sprites outlined, (d) shown with the
// Transform tool on a target, (e) shown with a Watch window beside the
// Tools window while 20 console commands (10 field paths, 10 expressions)
// run every frame. Hidden must cost nothing and allocate nothing, also with
// a Watch window in the hidden debugger (b2). Beside them: one typical
// command parsed and run, and one parsed watch expression evaluated.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/debug/watch/Watch.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "tests/engine/debug/DebuggerTestHost.h"

namespace {

using platform::rt::make;
using platform::rt::Ref;

// Selects what World sets up around the same 500 sprites, so that the difference between two modes
// is the cost of the debugger parts one of them adds. measure builds a World for its mode, which
// warms itself up, and then times World::frame alone. The two console benchmarks also build a
// World, but only for the names it registers, and time the parser and interpreter without running
// frames. The game, the current root and the console's parser and interpreter are static state, so
// one World must be torn down before the next is built.
enum class Mode { Alone, Hidden, HiddenWithWatch, Pointer, Transform, Console };

using flixel::system::debug::console::ConsoleUtil;

// What a watch window would show: ten field paths and ten expressions.
const char* const kCommands[] = {"s0.x",
                                 "s0.y",
                                 "s0.scale.x",
                                 "s1.alpha",
                                 "s1.angle",
                                 "s2.visible",
                                 "s2.velocity.x",
                                 "s3.offset.y",
                                 "FlxG.camera.zoom",
                                 "state.members.length",
                                 "s0.x + s1.x",
                                 "s0.x * 2 - s1.y",
                                 "s2.x / 2 + s3.y % 7",
                                 "s0.alpha < 0.5",
                                 "'x=' + s0.x",
                                 "s1.scale.x * s1.scale.y",
                                 "s2.x > s3.x && s2.visible",
                                 "-s0.y + 1",
                                 "[s0.x, s1.x][1]",
                                 "state.members.length * 2"};

// Owns the stage, game, sprites and optional debugger of one run. The constructor leaves
// everything warm, and the destructor clears the static state it set.
struct World {
  explicit World(Mode mode) {
    stage = make<platform::display::Stage>(1280, 720);
    root = make<platform::display::Sprite>();
    stage->addChild(root);
    platform::app::Lib::set_current(root);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    root->addChild(game);
    // The first step switches in the state; the loop below needs it, because it adds the sprites
    // to FlxG's current state.
    game->step();
    for (int i = 0; i < 500; ++i) {
      // Fills 25 columns and 20 rows: sprite 26 lands at (50, 35) and the last one at (1200, 665),
      // so each 20 pixel square lies inside the 1280 x 720 stage.
      auto s = make<flixel::FlxSprite>((i % 25) * 50.0, (i / 25) * 35.0);
      s->makeGraphic(20, 20);
      sprites.push_back(s);
      flixel::FlxG::get_state()->add(s);
    }
    // A new host stays hidden until toggle is called, which the two hidden modes never do.
    if (mode != Mode::Alone) host = std::make_unique<testing_debug::DebuggerTestHost>(stage.get());
    if (mode == Mode::HiddenWithWatch || mode == Mode::Console) {
      // The window gets no entries here. In Console mode the commands are run by frame itself, not
      // by this window.
      watch = make<flixel::system::debug::watch::Watch>("Watch", nullptr, 200, 120);
      host->container->addChild(watch);
    }
    if (mode == Mode::Console) {
      host->toggle();
      // Comes before the registrations, which need the console set up. Every name that kCommands
      // uses must be registered below: FlxG, state and s0 to s3.
      ConsoleUtil::init();
      ConsoleUtil::registerObject("FlxG", platform::rt::Value::ofClass(flixel::FlxG::static_class()));
      ConsoleUtil::registerObject("state", platform::rt::Value(flixel::FlxG::get_state()));
      // s0 starts at x 0 and s1 at x 50, so the command "s0.x + s1.x" gives 50.
      for (int i = 0; i < 4; ++i)
        ConsoleUtil::registerObject("s" + std::to_string(i), platform::rt::Value(sprites[static_cast<size_t>(i)]));
      runCommands = true;
    }
    if (mode == Mode::Pointer || mode == Mode::Transform) {
      host->toggle();
      // Both tools get the same selection, the first 50 sprites, which are the top two rows of the
      // grid.
      for (int i = 0; i < 50; ++i) host->tools->selectedItems->add(sprites[static_cast<size_t>(i)]);
      using namespace flixel::system::debug::interaction::tools;
      const platform::rt::ClassInfo& tool = mode == Mode::Pointer ? Pointer::static_class() : Transform::static_class();
      // The tool is looked up by its class, so the host's own instance becomes active.
      host->tools->setActiveTool(host->tools->getTool(&tool));
    }
    // Runs last, with runCommands already set, so that what the first frames allocate once, in
    // stepping, drawing or commands, is not counted by measure.
    for (int i = 0; i < 10; ++i) frame();
  }
  ~World() {
    // Only Console mode called init. The parser and interpreter are static and would otherwise
    // outlive this World, along with the objects registered with them.
    if (runCommands) {
      ConsoleUtil::parser = nullptr;
      ConsoleUtil::interp = nullptr;
    }
    if (watch) watch->destroy();
    // The host was given a bare pointer to the stage, so it goes first, while the stage, game and
    // state still exist.
    host.reset();
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    root->removeChild(game);
    platform::app::Lib::set_current(nullptr);
    flixel::FlxG::game = nullptr;
  }
  // One measured frame. The commands run between step and draw, so they read the positions the
  // step has just left.
  void frame() {
    game->step();
    if (runCommands)
      for (const char* command : kCommands) benchmark::DoNotOptimize(ConsoleUtil::runCommand(command));
    game->draw();
  }
  Ref<platform::display::Stage> stage;
  Ref<platform::display::Sprite> root;
  Ref<flixel::FlxGame> game;
  std::vector<Ref<flixel::FlxSprite>> sprites;
  std::unique_ptr<testing_debug::DebuggerTestHost> host;
  Ref<flixel::system::debug::watch::Watch> watch;
  bool runCommands = false;
};

void measure(benchmark::State& state, Mode mode) {
  World world(mode);
  // Taken after World is complete, so building it and its warm frames stay out of the count.
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) world.frame();
  int64_t allocated = bench::allocationsSoFar() - before;
  // An average over all timed frames. It is reported and not compared with 0 here, so the hidden
  // modes have to be read against that rule.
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

// Compared with B, this adds only the Watch window inside the hidden container.
static void BM_DebuggerTools_B2_HiddenWithWatch(benchmark::State& state) { measure(state, Mode::HiddenWithWatch); }
BENCHMARK(BM_DebuggerTools_B2_HiddenWithWatch)->Unit(benchmark::kMicrosecond);

static void BM_DebuggerTools_E_WatchAnd20Commands(benchmark::State& state) { measure(state, Mode::Console); }
BENCHMARK(BM_DebuggerTools_E_WatchAnd20Commands)->Unit(benchmark::kMicrosecond);

// One typical command, parsed and run each time.
static void BM_Console_ParseAndRun(benchmark::State& state) {
  World world(Mode::Console);
  // No frame runs in this loop; the World is there for the registered s0 and s1 and must outlive
  // the calls.
  for (auto _ : state) benchmark::DoNotOptimize(ConsoleUtil::runCommand("s0.scale.x * 2 + s1.x"));
}
BENCHMARK(BM_Console_ParseAndRun)->Unit(benchmark::kNanosecond);

// A watch expression parsed once, evaluated each time.
static void BM_Console_ParsedWatchExpression(benchmark::State& state) {
  World world(Mode::Console);
  // Parsed outside the loop, so the gap to BM_Console_ParseAndRun is roughly the price of parsing
  // the same text.
  auto parsed = ConsoleUtil::parseCommand("s0.scale.x * 2 + s1.x");
  for (auto _ : state) benchmark::DoNotOptimize(ConsoleUtil::runExpr(parsed));
}
BENCHMARK(BM_Console_ParsedWatchExpression)->Unit(benchmark::kNanosecond);
