// Cost of the generator's integer draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/FlxRandom.h"

using flixel::math::FlxRandom;

// The raw state: one step, no scaling.
static void BM_FlxRandom_IntRaw(benchmark::State& state) {
  FlxRandom random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.int_());
}
BENCHMARK(BM_FlxRandom_IntRaw);

static void BM_FlxRandom_IntRange(benchmark::State& state) {
  FlxRandom random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.int_(0, 99));
}
BENCHMARK(BM_FlxRandom_IntRange);

// With a short exclusion list (a few redraws on hits).
static void BM_FlxRandom_IntExcluding(benchmark::State& state) {
  FlxRandom random(1);
  std::vector<int32_t> excludes{1, 3, 5, 7};
  for (auto _ : state) benchmark::DoNotOptimize(random.int_(0, 9, &excludes));
}
BENCHMARK(BM_FlxRandom_IntExcluding);
