// One animation update of 1,000 animated sprites (a stand-in sprite with the
// members the controller reads). Reports heap allocations per update once
// warm, which must be 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "platform/display/BitmapData.h"


namespace {

using flixel::animation::FlxAnimationController;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFramesCollection;
using flixel::graphics::frames::FlxTileFrames;
using platform::rt::make;
using platform::rt::Ref;

// Minimal owner for an animation controller: each sprite creates its controller with itself as
// owner and destroys it in its own destructor. The benchmark puts 1,000 of them on one shared tile
// sheet, warms them up, then counts allocations over the timed updates.
class BenchSprite : public platform::rt::Object {
 public:
  BenchSprite() { animation = make<FlxAnimationController>(this); }
  ~BenchSprite() override { animation->destroy(); }
  Ref<FlxFrame> set_frame(Ref<FlxFrame> value) { return frame = std::move(value); }

  Ref<FlxFramesCollection> frames;
  Ref<FlxFrame> frame;
  int32_t numFrames = 0;
  double angle = 0;
  double bakedRotationAngle = 0;
  bool dirty = false;
  Ref<FlxAnimationController> animation;
};

void BM_AnimationUpdate1000Sprites(benchmark::State& state) {
  // 256 x 32 cut into 16 x 16 tiles gives 16 * 2 = 32 frames, enough for the indices 0 to 11 used
  // below.
  auto bmp = make<platform::display::BitmapData>(256, 32, true, 0xFFFFFFFF);
  auto graphic = FlxGraphic::fromBitmapData(bmp, false, "bench_animation_sheet");
  Ref<FlxTileFrames> tiles = FlxTileFrames::fromGraphic(graphic, flixel::math::FlxPoint::get(16, 16));
  std::vector<Ref<BenchSprite>> sprites;
  for (int i = 0; i < 1000; ++i) {
    auto s = make<BenchSprite>();
    s->frames = tiles;
    s->numFrames = tiles->get_numFrames();
    // Rates run from 24 to 30, so the looping sprites do not all change frame on the same update.
    s->animation->add("idle", std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}, 24 + i % 7, true);
    s->animation->add("sing", std::vector<int32_t>{8, 9, 10, 11}, 12, false);
    // The start frame stays within 0 to 3 because "sing" has just four frames. At 12 frames a
    // second it lasts about 20 steps, so in a long run every third sprite soon sits on a finished
    // animation.
    s->animation->play(i % 3 == 0 ? "sing" : "idle", true, false, i % 4);
    sprites.push_back(s);
  }
  const double step = 1.0 / 60;
  // Warm up: every lazily made structure exists before counting.
  for (int i = 0; i < 10; ++i)
    for (auto& s : sprites) s->animation->update(step);

  int64_t updates = 0;
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    for (auto& s : sprites) s->animation->update(step);
    ++updates;
    benchmark::ClobberMemory();
  }
  // Read before the counters are filled, since adding entries to that map can itself allocate.
  int64_t made = bench::allocationsSoFar() - before;
  state.counters["allocs_per_update"] =
      static_cast<double>(made) / static_cast<double>(updates);
  state.counters["sprites"] = static_cast<double>(sprites.size());
  sprites.clear();
  // The benchmark function may be called several times while the library picks an iteration count,
  // so the keyed sheet is removed for the next call to build its own.
  flixel::FlxG::bitmap->removeByKey("bench_animation_sheet");
}
BENCHMARK(BM_AnimationUpdate1000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
