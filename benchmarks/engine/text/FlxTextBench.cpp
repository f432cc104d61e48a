// A 40-character score text changed every frame for 1,000 frames, as the
// song's score line changes on every hit: microseconds per change (layout,
// rasterising the glyphs and the shadow pass into the sprite's bitmap, and
// the upload the renderer would make), and the bitmap cache's entry count
// before and after, which must be equal. Graphics are persistent by
// default, as the game sets them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "platform/display/BitmapData.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::text::FlxText;
using platform::rt::make;

// "Score: 1234567 | Misses: 12 | Rating: 98.76%" trimmed or padded to 40.
std::string scoreLine(int frame) {
  std::string s = "Score: " + std::to_string(frame * 350) + " | Misses: " + std::to_string(frame / 97) +
                  " | Acc: " + std::to_string(90 + frame % 10) + "." + std::to_string(frame % 100) + "%";
  s.resize(40, ' ');
  return s;
}

void BM_ScoreTextChangedEveryFrame(benchmark::State& state) {
  const bool persistBefore = FlxGraphic::defaultPersist;
  FlxGraphic::defaultPersist = true;
  if (!FlxG::bitmap) FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  const bool tileBefore = FlxG::renderTile;
  FlxG::renderTile = true;
  FlxG::renderBlit = false;

  const auto cacheBefore = static_cast<double>(FlxG::bitmap->_cache.size());
  auto text = make<FlxText>(0, 0, 0, scoreLine(0), 20);
  text->setBorderStyle(flixel::text::FlxTextBorderStyle::SHADOW, flixel::util::FlxColor(0xFF000000u), 1);
  std::vector<uint8_t> upload;
  int frame = 0;
  double seconds = 0;
  int64_t changes = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i, ++changes) {
      text->set_text(scoreLine(++frame));
      text->get_width();  // regenerates
      text->graphic->bitmap->copyPremultipliedRGBA(upload);
      benchmark::DoNotOptimize(upload.data());
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  text->destroy();
  const auto cacheAfter = static_cast<double>(FlxG::bitmap->_cache.size());
  state.counters["us_per_change"] = changes ? seconds * 1e6 / static_cast<double>(changes) : 0;
  state.counters["cache_before"] = cacheBefore;
  state.counters["cache_after"] = cacheAfter;
  FlxG::renderTile = tileBefore;
  FlxG::renderBlit = !tileBefore;
  FlxGraphic::defaultPersist = persistBefore;
}
BENCHMARK(BM_ScoreTextChangedEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
