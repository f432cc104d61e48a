// Reading a Sparrow atlas of 2,000 SubTextures into frames, and asking for
// the same atlas again once it is loaded (what sprites do on every load),
// which must allocate nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/display/BitmapData.h"

namespace {

using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using platform::rt::make;
using platform::rt::Ref;

// 2,000 frames of a 2048 x 2048 sheet, every fourth one trimmed, every
// seventh turned, named like an exported character animation.
std::string sparrowText() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"bench.png\">\n";
  for (int i = 0; i < 2000; ++i) {
    // 40 columns of 50 pixels and 50 rows of 40: frame 83 lands at x = 150, y = 80. The last one
    // ends at 1950 + 48 = 1998 and 1960 + 38 = 1998, inside the 2048 sheet.
    int x = (i % 40) * 50, y = (i / 40) * 40;
    // Adding 10000 and dropping the first digit pads the number to four digits: 7 becomes "10007",
    // then "0007".
    xml += "  <SubTexture name=\"character sing " + std::string(i % 2 ? "LEFT" : "RIGHT") +
           std::to_string(10000 + i).substr(1) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"48\" height=\"38\"";
    // The 48 x 38 region sits 2 right and 3 down in a 52 x 44 frame, leaving equal margins on
    // opposite sides. Multiples of 28 are both trimmed and turned.
    if (i % 4 == 0) xml += " frameX=\"-2\" frameY=\"-3\" frameWidth=\"52\" frameHeight=\"44\"";
    if (i % 7 == 0) xml += " rotated=\"true\"";
    xml += "/>\n";
  }
  return xml + "</TextureAtlas>\n";
}

void BM_SparrowAtlas2000Frames(benchmark::State& state) {
  const std::string xml = sparrowText();
  auto bmp = make<platform::display::BitmapData>(2048, 2048, true, 0);
  int64_t frames = 0, allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new graphic each time, made off the clock, has no earlier collection to hand back, so the
    // text really is parsed.
    auto graphic = FlxGraphic::fromBitmapData(bmp, false, "", false);
    int64_t before = bench::allocationsSoFar();
    state.ResumeTiming();
    auto atlas = FlxAtlasFrames::fromSparrow(graphic, xml);
    state.PauseTiming();
    allocs += bench::allocationsSoFar() - before;
    frames += atlas->get_numFrames();
    // Frames give their pooled rectangles and points back for the next parse.
    graphic->removeFrameCollection(atlas.get());
    atlas->destroy();
    atlas = nullptr;
    // The timer must be running when the body ends, because both the next pass and the end of the
    // loop pause it.
    state.ResumeTiming();
  }
  // Average per parse; 2000 means every SubTexture became a frame.
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs_per_parse"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SparrowAtlas2000Frames)->Unit(benchmark::kMillisecond);

void BM_SparrowAtlasAgainOnceLoaded(benchmark::State& state) {
  const std::string xml = sparrowText();
  auto graphic = FlxGraphic::fromBitmapData(make<platform::display::BitmapData>(2048, 2048, true, 0), false,
                                            "bench_atlas_sheet");
  // Held through the whole loop, so the collection stays alive while the timed calls ask for it
  // again.
  Ref<FlxAtlasFrames> loaded = FlxAtlasFrames::fromSparrow(graphic, xml);
  for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(FlxAtlasFrames::fromSparrow(graphic, xml));
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    auto again = FlxAtlasFrames::fromSparrow(graphic, xml);
    benchmark::DoNotOptimize(again.get());
  }
  // Taken before any counter is stored, so the bookkeeping is not charged to the calls.
  int64_t made = bench::allocationsSoFar() - before;
  state.counters["allocs_per_call"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  loaded = nullptr;
  flixel::FlxG::bitmap->removeByKey("bench_atlas_sheet");
}
BENCHMARK(BM_SparrowAtlasAgainOnceLoaded);

}  // namespace
