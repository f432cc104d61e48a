// One manager step of 10,000 running value tweens, each moving a sprite's x
// and alpha by name through their setters, as ping-pongs of different
// lengths (so runs end and restart during the measurement). Reports heap
// allocations per warm step, which must be 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxSprite.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Record.h"

namespace {

using flixel::FlxSprite;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;

void BM_TweenManager10000ValueTweens(benchmark::State& state) {
  auto manager = make<FlxTweenManager>();
  std::vector<Ref<FlxSprite>> sprites;
  for (int i = 0; i < 10000; ++i) {
    auto sprite = make<FlxSprite>(i % 1280, 0);
    auto options = Record::of({{"type", FlxTween::PINGPONG}});
    if (i % 2 == 0) options->set("ease", FlxEase::byName("quadInOut"));
    manager->tween(sprite, Record::of({{"x", 1000.0 - i % 1000}, {"alpha", 0.25}}), 0.5 + (i % 16) * 0.1, options);
    sprites.push_back(sprite);
  }
  const double step = 1.0 / 60;
  // Warm up past the longest run, so every reused buffer has its size.
  for (int i = 0; i < 300; ++i) manager->update(step);

  int64_t steps = 0;
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    manager->update(step);
    ++steps;
    benchmark::ClobberMemory();
  }
  int64_t made = bench::allocationsSoFar() - before;
  state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(steps);
  state.counters["tweens"] = static_cast<double>(manager->_tweens.size());
  manager->clear();
  manager->destroy();
}
BENCHMARK(BM_TweenManager10000ValueTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
