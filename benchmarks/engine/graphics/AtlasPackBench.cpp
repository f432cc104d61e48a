// Packing 500 pictures of random sizes (8 x 8 to 64 x 64, the same every
// run) into one run-time atlas with rotation allowed and a border of 1, then
// building its frame collection. Reports the final atlas size and the fill
// ratio (the pictures' area over the atlas area).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace {

using flixel::graphics::atlas::FlxAtlas;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

std::vector<Ref<BitmapData>> pictures(double& area) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int32_t> side(8, 64);
  std::vector<Ref<BitmapData>> result;
  area = 0;
  for (int i = 0; i < 500; ++i) {
    int32_t w = side(random), h = side(random);
    area += static_cast<double>(w) * h;
    result.push_back(make<BitmapData>(w, h, true, 0xFF000000u | static_cast<uint32_t>(random() & 0xFFFFFF)));
  }
  return result;
}

// In the given order (sorted: largest first, through addNodes).
void pack(benchmark::State& state, bool sorted) {
  double area = 0;
  auto bitmaps = pictures(area);
  std::vector<std::string> keys;
  for (size_t i = 0; i < bitmaps.size(); ++i) keys.push_back("picture" + std::to_string(i));
  int32_t width = 0, height = 0, frames = 0, packed = 0;
  for (auto _ : state) {
    auto atlas = make<FlxAtlas>("bench-pack", false, 1, true, flixel::math::FlxPoint::get(128, 128),
                                flixel::math::FlxPoint::get(4096, 4096));
    if (sorted) {
      atlas->addNodes(bitmaps, keys);
    } else {
      for (size_t i = 0; i < bitmaps.size(); ++i) atlas->addNode(bitmaps[i], keys[i]);
    }
    packed = static_cast<int32_t>(atlas->nodes.size());
    auto collection = atlas->getAtlasFrames();
    benchmark::DoNotOptimize(collection);
    width = atlas->get_width();
    height = atlas->get_height();
    frames = collection ? collection->get_numFrames() : 0;
    state.PauseTiming();
    atlas->destroy();
    state.ResumeTiming();
  }
  state.counters["atlas_w"] = width;
  state.counters["atlas_h"] = height;
  state.counters["frames"] = frames;
  state.counters["packed"] = packed;
  state.counters["fill_ratio"] = area / (static_cast<double>(width) * height);
}

void BM_AtlasPack500Pictures(benchmark::State& state) { pack(state, false); }
void BM_AtlasPack500PicturesLargestFirst(benchmark::State& state) { pack(state, true); }

BENCHMARK(BM_AtlasPack500Pictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasPack500PicturesLargestFirst)->Unit(benchmark::kMillisecond);

}  // namespace
