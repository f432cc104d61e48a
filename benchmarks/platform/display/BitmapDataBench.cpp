// Whole-screen bitmap work at the game's 1280 x 720: fills, plain and
// blended copies, and a scaled draw.
#include <benchmark/benchmark.h>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

using platform::display::BitmapData;
using platform::rt::make;

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;

// Call it after the timing loop, when the iteration count is final. Each pass counts as 1280 * 720
// = 921,600 items, so a benchmark that touches a different area per pass can't use it unchanged.
void pixelsPerSecond(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_FillRect(benchmark::State& state) {
  auto target = make<BitmapData>(kWidth, kHeight, true, 0);
  auto rect = target->get_rect();
  // Goes up by one per pass, so no fill repeats the colour already there; the alpha byte stays
  // 0x80 for the first 32,704 fills, then carries to 0x81.
  uint32_t color = 0x80FF8040;
  for (auto _ : state) {
    target->fillRect(rect.get(), color++);
    benchmark::DoNotOptimize(target->pixelData().data());
  }
  pixelsPerSecond(state);
}
BENCHMARK(BM_FillRect)->Unit(benchmark::kMillisecond);

void BM_CopyPixels(benchmark::State& state) {
  bool merge = state.range(0) != 0;
  // Half-transparent over an opaque target, so the merging run has real blending to do. The target
  // isn't reset between passes: each merge lands on the previous result.
  auto source = make<BitmapData>(kWidth, kHeight, true, 0x80FF8040);
  auto target = make<BitmapData>(kWidth, kHeight, true, 0xFF102030);
  auto rect = source->get_rect();
  auto origin = make<platform::geom::Point>();
  for (auto _ : state) {
    target->copyPixels(source.get(), rect.get(), origin.get(), nullptr, nullptr, merge);
    benchmark::DoNotOptimize(target->pixelData().data());
  }
  pixelsPerSecond(state);
}
BENCHMARK(BM_CopyPixels)->Arg(0)->Arg(1)->ArgName("mergeAlpha")->Unit(benchmark::kMillisecond);

void BM_DrawScaled(benchmark::State& state) {
  bool smoothing = state.range(0) != 0;
  auto source = make<BitmapData>(kWidth / 2, kHeight / 2, true, 0xC0FF8040);
  auto target = make<BitmapData>(kWidth, kHeight, true, 0xFF102030);
  // Doubles the 640 x 360 source to cover the target exactly, so the rate counts written pixels,
  // not source pixels.
  platform::geom::Matrix twice(2, 0, 0, 2, 0, 0);
  for (auto _ : state) {
    target->draw(source.get(), &twice, nullptr, platform::display::BlendMode::NORMAL, nullptr, smoothing);
    benchmark::DoNotOptimize(target->pixelData().data());
  }
  pixelsPerSecond(state);
}
BENCHMARK(BM_DrawScaled)->Arg(0)->Arg(1)->ArgName("smoothing")->Unit(benchmark::kMillisecond);

}  // namespace
