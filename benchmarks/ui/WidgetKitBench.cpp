// The widget kit's test screen (a five-tab menu, 40 widgets on the shown
// page: a field, a stepper, a button and check boxes) updated and drawn
// for 1,000 frames of a game whose stage is never shown, against the same
// frames of an empty kit screen as the floor. Reports milliseconds per
// frame of both, their ratio, and heap allocations per warm frame of the
// widget screen, which must be 0 (nothing is laid out or re-drawn while
// nothing changes).
#include <benchmark/benchmark.h>

#include <chrono>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "tests/platform/ui/kit/WidgetKitTestScreen.h"

namespace bench_uikit {

class EmptyKitScreen : public flixel::addons::ui::FlxUIState {
  RT_DECLARE_CLASS(EmptyKitScreen, flixel::addons::ui::FlxUIState)
};

}  // namespace bench_uikit

RT_REFLECT(bench_uikit::EmptyKitScreen, "bench.uikit.EmptyKitScreen") { c.constructor<>(); }
RT_REFLECT(uikit_test::WidgetKitTestScreen, "bench.uikit.WidgetKitTestScreen") { c.constructor<>(); }

namespace {

using platform::rt::make;

constexpr int kFrames = 1000;

// One game on the given screen; `run` steps and draws frames.
struct KitGame {
  explicit KitGame(const platform::rt::ClassInfo& screen) {
    stage = make<platform::display::Stage>(1280, 720);
    game = make<flixel::FlxGame>(1280, 720, &screen, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    game->step();  // switches the screen in
  }
  ~KitGame() {
    stage->removeChild(game);
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    flixel::FlxG::game = nullptr;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      game->step();
      game->draw();
    }
  }
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
};

double msPerFrame(KitGame& kit) {
  const auto start = std::chrono::steady_clock::now();
  kit.run(kFrames);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / kFrames;
}

void BM_WidgetKitTabMenu40Widgets(benchmark::State& state) {
  platform::rt::registerClass<bench_uikit::EmptyKitScreen>();
  platform::rt::registerClass<uikit_test::WidgetKitTestScreen>();
  double floor = 0;
  {
    KitGame empty(bench_uikit::EmptyKitScreen::static_class());
    empty.run(100);
    floor = msPerFrame(empty);
  }
  // The field, the stepper (three widgets), the button and 35 check boxes.
  uikit_test::WidgetKitTestScreen::extra = 34;
  KitGame kit(uikit_test::WidgetKitTestScreen::static_class());
  kit.run(100);  // warm
  const int64_t before = bench::allocationsSoFar();
  int64_t frames = 0;
  double total = 0;
  for (auto _ : state) {
    total += msPerFrame(kit) * kFrames;
    frames += kFrames;
  }
  const int64_t made = bench::allocationsSoFar() - before;
  const double perFrame = total / static_cast<double>(frames);
  state.counters["kit_ms_per_frame"] = perFrame;
  state.counters["empty_ms_per_frame"] = floor;
  state.counters["ratio"] = floor > 0 ? perFrame / floor : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  if (made != 0) state.SkipWithError("a warm frame allocated");
  uikit_test::WidgetKitTestScreen::extra = 0;
}
BENCHMARK(BM_WidgetKitTabMenu40Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
