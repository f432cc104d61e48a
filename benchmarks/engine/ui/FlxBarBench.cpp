// Song play's two bars: a health bar (0..2, right to left) and a time bar
// (0..1, 800 divisions), each mirroring a field of a game object that
// changes every frame, updated and drawn for 1,000 frames of a game whose
// stage is never shown. Reports microseconds per frame and heap allocations
// per warm frame, which must be 0.
#include <benchmark/benchmark.h>

#include <cmath>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/ui/FlxBar.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace bench_ui {

// The fields song play's bars read by name.
class SongFields : public platform::rt::Object {
  RT_DECLARE_CLASS(SongFields, platform::rt::Object)
 public:
  double health = 1;
  double songPercent = 0;
};

class BarsState : public flixel::FlxState {
  RT_DECLARE_CLASS(BarsState, flixel::FlxState)
 public:
  void create() override {
    using flixel::ui::FlxBar;
    using flixel::ui::FlxBarFillDirection;
    using flixel::util::FlxColor;
    fields = platform::rt::make<SongFields>();
    auto health = platform::rt::make<FlxBar>(340, 650, FlxBarFillDirection::RIGHT_TO_LEFT, 593, 11,
                                             platform::rt::Value(fields), "health", 0, 2);
    health->createFilledBar(FlxColor(0xFFFF0000u), FlxColor(0xFF66FF33u));
    health->updateBar();
    auto time = platform::rt::make<FlxBar>(440, 20, FlxBarFillDirection::LEFT_TO_RIGHT, 393, 11,
                                           platform::rt::Value(fields), "songPercent", 0, 1);
    time->set_numDivisions(800);
    time->createFilledBar(FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu));
    time->updateBar();
    for (auto& bar : {health, time}) {
      bar->scrollFactor->set(0, 0);
      add(bar);
    }
  }
  void destroy() override {
    fields = nullptr;
    FlxState::destroy();
  }
  platform::rt::Ref<SongFields> fields;
};

}  // namespace bench_ui

RT_REFLECT(bench_ui::SongFields, "bench.ui.SongFields") {
  c.constructor<>();
  c.field("health", &bench_ui::SongFields::health);
  c.field("songPercent", &bench_ui::SongFields::songPercent);
}
RT_REFLECT(bench_ui::BarsState, "bench.ui.BarsState") { c.constructor<>(); }

namespace {

using platform::rt::make;
using platform::rt::Ref;

constexpr int kFrames = 1000;

void BM_SongPlayBars1000Frames(benchmark::State& state) {
  platform::rt::registerClass<bench_ui::SongFields>();
  platform::rt::registerClass<bench_ui::BarsState>();
  auto stage = make<platform::display::Stage>(1280, 720);
  auto game = make<flixel::FlxGame>(1280, 720, &bench_ui::BarsState::static_class(), 1.0, 60, 60, true);
  game->getTimer = [] { return 0; };
  stage->addChild(game);
  game->step();  // switches the state in
  auto* bars = static_cast<bench_ui::BarsState*>(flixel::FlxG::get_state().get());
  int64_t frame = 0;
  auto oneFrame = [&] {
    ++frame;
    bars->fields->health = 1 + std::sin(static_cast<double>(frame) * 0.01);
    bars->fields->songPercent = static_cast<double>(frame % 5000) / 5000.0;
    game->step();
    game->draw();
  };
  for (int i = 0; i < 100; ++i) oneFrame();  // warm
  int64_t before = bench::allocationsSoFar();
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) oneFrame();
    frames += kFrames;
  }
  int64_t made = bench::allocationsSoFar() - before;
  // Seconds per frame (shown with an SI prefix: "u" is microseconds).
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  if (made != 0) state.SkipWithError("a warm frame allocated");
  stage->removeChild(game);
  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  flixel::FlxG::game = nullptr;
}
BENCHMARK(BM_SongPlayBars1000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
