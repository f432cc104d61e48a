// One step of a screen driven by input actions: 50 digital actions bound to
// two keys each and 5 analog mouse actions are evaluated, each asked twice
// (the second answer comes from the step's cache). A warm step must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/app/Stage.h"

namespace {

using flixel::FlxG;
using flixel::input::FlxInputState;
using flixel::input::actions::FlxActionAnalog;
using flixel::input::actions::FlxActionAxis;
using flixel::input::actions::FlxActionDigital;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

// Builds a game on a 1280 x 720 stage together with the actions bound to its input. The benchmark
// then drives it by hand: each step flips one key, updates the game's input and checks every
// action twice, adding up the answers.
struct ActionGame {
  ActionGame() {
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    // The clock stands still at 0; the game advances only through the explicit calls made here and
    // in the benchmark.
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    for (int i = 0; i < 5; ++i) game->step();
    const auto& keys = FlxKey::table();
    const int32_t triggers[] = {FlxInputState::JUST_PRESSED, FlxInputState::PRESSED, FlxInputState::JUST_RELEASED};
    for (int i = 0; i < 50; ++i) {
      auto action = make<FlxActionDigital>("digital" + std::to_string(i));
      action->addKey(keys[2 + i % 60].code, triggers[i % 3]);
      // The second key lies 17 entries further on, wrapping at 60, so it always differs from the
      // first: action 0 uses entries 2 and 19, action 43 uses 45 and 2. The table needs at least
      // 62 entries.
      action->addKey(keys[2 + (i + 17) % 60].code, FlxInputState::PRESSED);
      digital.push_back(action);
    }
    for (int i = 0; i < 5; ++i) {
      auto action = make<FlxActionAnalog>("analog" + std::to_string(i));
      // Actions 1 and 3 follow mouse motion; 0, 2 and 4 follow position.
      if (i % 2) action->addMouseMotion(FlxInputState::PRESSED);
      else action->addMousePosition(FlxInputState::JUST_PRESSED, FlxActionAxis::X_AXIS);
      analog.push_back(action);
    }
  }
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  std::vector<Ref<FlxActionDigital>> digital;
  std::vector<Ref<FlxActionAnalog>> analog;
};

// Repeated calls of the benchmark function share this one game, so the setup runs once and no
// actions are added twice.
ActionGame& actionGame() {
  static ActionGame* instance = new ActionGame();  // kept for the whole run
  return *instance;
}

void BM_ActionStep50Digital5Analog(benchmark::State& state) {
  ActionGame& g = actionGame();
  bool down = false;
  int64_t answers = 0;
  auto step = [&] {
    // Alternating the key makes warm-up and timed steps cover both presses and releases.
    down = !down;
    FlxG::keys->updateKeyStates(FlxKey::A, down);
    g.game->updateInput();
    for (auto& a : g.digital) answers += a->check() + a->check();
    for (auto& a : g.analog) answers += a->check() + a->check();
  };
  for (int i = 0; i < 100; ++i) step();  // warm
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) step();
  int64_t allocated = bench::allocationsSoFar() - before;
  benchmark::DoNotOptimize(answers);
  // An average over all steps, so a rare allocation shows as a fraction: one in 1,000 steps reads
  // 0.001.
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ActionStep50Digital5Analog);

}  // namespace
