// One input step as a menu or song screen makes it: the keyboard with all 93
// keys listed and the mouse with its three buttons update, then the screen
// asks the key lists what it needs. A warm step must allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Stage.h"

namespace {

using flixel::FlxG;
using flixel::input::FlxInputState;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

struct InputGame {
  InputGame() {
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    for (int i = 0; i < 5; ++i) game->step();
    // Every key takes part once, so the keyboard lists all of them.
    for (const auto& entry : FlxKey::table()) {
      if (entry.code < 0) continue;
      FlxG::keys->updateKeyStates(entry.code, true);
      FlxG::keys->update();
      FlxG::keys->updateKeyStates(entry.code, false);
      FlxG::keys->update();
    }
  }
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
};

InputGame& inputGame() {
  static InputGame* instance = new InputGame();  // kept for the whole run
  return *instance;
}

void BM_InputStep93KeysAndMouse(benchmark::State& state) {
  InputGame& g = inputGame();
  const std::vector<int32_t> lanes{FlxKey::A, FlxKey::S, FlxKey::W, FlxKey::D,
                                   FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};
  const std::vector<int32_t> accept{FlxKey::ENTER, FlxKey::SPACE};
  const std::vector<int32_t> back{FlxKey::ESCAPE, FlxKey::BACKSPACE};
  bool down = false;
  int64_t answers = 0;
  for (int i = 0; i < 100; ++i) {  // warm
    FlxG::keys->update();
    FlxG::mouse->update();
  }
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    // A lane key changes every step, as in a song.
    down = !down;
    FlxG::keys->updateKeyStates(FlxKey::LEFT, down);
    FlxG::keys->update();
    FlxG::mouse->update();
    answers += FlxG::keys->anyJustPressed(lanes) + FlxG::keys->anyPressed(lanes) +
               FlxG::keys->anyJustReleased(lanes) + FlxG::keys->anyJustPressed(accept) +
               FlxG::keys->anyJustPressed(back) + FlxG::keys->checkStatus(FlxKey::ANY, FlxInputState::PRESSED) +
               FlxG::mouse->get_justPressed() + FlxG::mouse->get_justPressedRight();
  }
  int64_t allocated = bench::allocationsSoFar() - before;
  benchmark::DoNotOptimize(answers);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  (void)g;
}
BENCHMARK(BM_InputStep93KeysAndMouse);

}  // namespace
