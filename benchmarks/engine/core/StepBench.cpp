// Cost of one logic step and one draw of a state holding 10,000 basic objects
// in 100 groups, without rendering, and a check that a warm step allocates
// nothing (every allocation of the program is counted here).
#include <benchmark/benchmark.h>


#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxState.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace bench_core {

class CrowdState : public flixel::FlxState {
  RT_DECLARE_CLASS(CrowdState, flixel::FlxState)
 public:
  void create() override {
    for (int g = 0; g < 100; ++g) {
      auto group = platform::rt::make<flixel::group::FlxGroup>();
      for (int i = 0; i < 100; ++i) group->add(platform::rt::make<flixel::FlxBasic>());
      add(group);
    }
  }
};

}  // namespace bench_core

namespace {

using bench_core::CrowdState;
using platform::rt::make;
using platform::rt::Ref;

// A game on a stage that is never shown, driven directly.
struct Crowd {
  Crowd() {
    platform::rt::registerClass<CrowdState>();
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, &CrowdState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    for (int i = 0; i < 10; ++i) {  // warm: the first step switches in the state
      game->step();
      game->draw();
    }
  }
  ~Crowd() {
    stage->removeChild(game);
    flixel::FlxG::game = nullptr;
  }
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
};

Crowd& crowd() {
  static Crowd* instance = new Crowd();  // kept for the whole run
  return *instance;
}

template <class Work>
void measure(benchmark::State& state, Work work) {
  Crowd& c = crowd();
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) work(c);
  int64_t allocated = bench::allocationsSoFar() - before;
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm step or draw allocated");
}

}  // namespace

RT_REFLECT(bench_core::CrowdState, "bench.core.CrowdState") { c.constructor<>(); }

static void BM_FlxGame_Step10k(benchmark::State& state) {
  measure(state, [](Crowd& c) { c.game->step(); });
}
BENCHMARK(BM_FlxGame_Step10k);

static void BM_FlxGame_Draw10k(benchmark::State& state) {
  measure(state, [](Crowd& c) { c.game->draw(); });
}
BENCHMARK(BM_FlxGame_Draw10k);

static void BM_FlxGame_StepAndDraw10k(benchmark::State& state) {
  measure(state, [](Crowd& c) {
    c.game->step();
    c.game->draw();
  });
}
BENCHMARK(BM_FlxGame_StepAndDraw10k);
