// The two CPU-heavy add-ons, one frame each: a trail area the size of the
// game repainting 20 moving sprites every frame, and a wave effect with its
// default settings on a 256 x 256 sprite. Reports milliseconds per frame and
// heap allocations per warm frame, which must be 0.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/addons/effects/FlxTrailArea.h"
#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "engine/core/FlxSprite.h"

namespace {

using flixel::FlxSprite;
using platform::rt::make;
using platform::rt::Ref;

// The figures are the add-ons' own work: they draw to no camera, whatever
// cameras an earlier benchmark's game left behind (draw stacks no frame
// loop empties grow with every quad drawn into them).
platform::rt::Ref<flixel::FlxCameraList> noCameras() { return platform::rt::make<flixel::FlxCameraList>(); }

template <class Frame>
void measure(benchmark::State& state, Frame frame) {
  for (int i = 0; i < 10; ++i) frame();  // warm: every kept bitmap exists
  int64_t before = bench::allocationsSoFar();
  bench::beginTrace();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  bench::endTrace();
  int64_t made = bench::allocationsSoFar() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  if (made != 0) state.SkipWithError("a warm frame allocated");
}

void BM_TrailArea1280x720_20Sprites(benchmark::State& state) {
  auto area = make<flixel::addons::effects::FlxTrailArea>(0, 0, 1280, 720, 0.8, 1);
  area->set_cameras(noCameras());
  std::vector<Ref<FlxSprite>> sprites;
  for (int i = 0; i < 20; ++i) {
    auto s = make<FlxSprite>(60.0 * i, 30.0 * i);
    s->makeGraphic(48, 48, flixel::util::FlxColor(0xFF40C0E0u));
    if (i % 4 == 1) s->scale->set(1.5, 1.5);
    if (i % 4 == 2) s->set_angle(30);
    area->add(s);
    sprites.push_back(s);
  }
  double t = 0;
  measure(state, [&] {
    t += 1.0 / 60;
    for (size_t i = 0; i < sprites.size(); ++i) {
      sprites[i]->set_x(60.0 * static_cast<double>(i) + std::sin(t + static_cast<double>(i)) * 40);
      sprites[i]->set_y(30.0 * static_cast<double>(i) + std::cos(t * 1.3 + static_cast<double>(i)) * 40);
    }
    area->draw();
  });
  area->destroy();
}
BENCHMARK(BM_TrailArea1280x720_20Sprites)->Unit(benchmark::kMillisecond);

void BM_WaveEffect256(benchmark::State& state) {
  using namespace flixel::addons::effects::chainable;
  auto target = make<FlxSprite>();
  target->makeGraphic(256, 256, flixel::util::FlxColor(0xFFE08040u));
  auto sprite = make<FlxEffectSprite>(target, std::vector<FlxEffectSprite::EffectRef>{make<FlxWaveEffect>()});
  sprite->set_cameras(noCameras());
  measure(state, [&] {
    sprite->update(1.0 / 60);
    sprite->draw();
  });
  sprite->destroy();
}
BENCHMARK(BM_WaveEffect256)->Unit(benchmark::kMillisecond);

}  // namespace
