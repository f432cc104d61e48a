// Cost of taking and returning pooled points, the engine's per-frame temporaries.
#include <benchmark/benchmark.h>

#include "engine/math/FlxPoint.h"

using flixel::math::FlxPoint;

static void BM_FlxPoint_GetPut(benchmark::State& state) {
  for (auto _ : state) {
    auto p = FlxPoint::get(1, 2);
    benchmark::DoNotOptimize(p.get());
    p->put();
  }
}
BENCHMARK(BM_FlxPoint_GetPut);

// A weak argument consumed by an operation: taken, read, back in the pool.
static void BM_FlxPoint_WeakArgument(benchmark::State& state) {
  auto target = FlxPoint::get();
  for (auto _ : state) {
    target->addPoint(FlxPoint::weak(1, 2));
    benchmark::DoNotOptimize(target->x);
  }
  target->put();
}
BENCHMARK(BM_FlxPoint_WeakArgument);
