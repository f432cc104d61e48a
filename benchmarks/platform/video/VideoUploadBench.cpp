// The main thread's share of video playback, on a 1280 x 720 picture that a
// stand-in decoder left in the frame buffers: one frame copy (the mutex is
// held for exactly this), the flag hand-over, a plain memcpy of the same
// bytes as the floor, and the copies a 240 Hz frame loop makes per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/video/VideoPlayerWrapper.h"
#include "platform/video/VlcBitmap.h"

namespace {

using platform::rt::make;
using vlc::VideoPlayerWrapper;

constexpr unsigned kWidth = 1280;
constexpr unsigned kHeight = 720;

// A bitmap ready to copy: buffers agreed by the format callback and one
// picture written through lock and unlock, as the decoder does.
platform::rt::Ref<vlc::VlcBitmap> readyBitmap() {
  auto bitmap = make<vlc::VlcBitmap>();
  bitmap->libvlc = std::make_unique<VideoPlayerWrapper>(std::vector<std::string>{"--no-xlib", "--aout=dummy", "--quiet"});
  void* opaque = bitmap->libvlc.get();
  char chroma[5] = "I420";
  unsigned w = kWidth, h = kHeight, pitches[3] = {}, lines[3] = {};
  VideoPlayerWrapper::format(&opaque, chroma, &w, &h, pitches, lines);
  void* planes[3] = {};
  VideoPlayerWrapper::lock(opaque, planes);
  auto* bytes = static_cast<uint8_t*>(planes[0]);
  for (size_t i = 0; i < size_t{kWidth} * kHeight * 4; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  VideoPlayerWrapper::unlock(opaque, nullptr, planes);
  bitmap->videoWidth = kWidth;
  bitmap->videoHeight = kHeight;
  bitmap->set_bitmapData(make<platform::display::BitmapData>(kWidth, kHeight, true, 0));
  bitmap->bufferMem = std::span<const uint8_t>();
  bitmap->isPlaying = true;
  return bitmap;
}

// Every render is due: the fake clock moves 29 ms between them.
void BM_VideoFrameUpload1280x720(benchmark::State& state) {
  auto bitmap = readyBitmap();
  int32_t now = 0;
  auto old = platform::app::Lib::setTimeSource([&now] { return now; });
  uint64_t copies = 0;
  for (auto _ : state) {
    now += 29;
    uint64_t before = bitmap->get_bitmapData()->get_version();
    bitmap->render();
    copies += bitmap->get_bitmapData()->get_version() != before;
  }
  platform::app::Lib::setTimeSource(old);
  state.counters["copies"] = static_cast<double>(copies);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_VideoFrameUpload1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes copied with nothing else done.
void BM_VideoFrameMemcpyFloor(benchmark::State& state) {
  std::vector<uint8_t> from(size_t{kWidth} * kHeight * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_VideoFrameMemcpyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The other half of the mutex's time on the main thread: the flags copied
// out (with one pending, as during playback).
void BM_VideoFlagHandOver(benchmark::State& state) {
  VideoPlayerWrapper wrapper({"--no-xlib", "--aout=dummy", "--quiet"});
  for (auto _ : state) {
    wrapper.storeEvent(VideoPlayerWrapper::EVENT_TIME_CHANGED, 1000);
    benchmark::DoNotOptimize(wrapper.takeFlags());
  }
}
BENCHMARK(BM_VideoFlagHandOver)->Unit(benchmark::kNanosecond);

// A second of a 240 Hz frame loop: the copies made (at most one per 29 ms,
// so at most 35) and the main thread's time per frame on average.
void BM_VideoFrameLoopAt240Hz(benchmark::State& state) {
  auto bitmap = readyBitmap();
  double now = 0;
  auto old = platform::app::Lib::setTimeSource([&now] { return static_cast<int32_t>(now); });
  uint64_t copies = 0;
  for (auto _ : state) {
    copies = 0;
    for (int frame = 0; frame < 240; ++frame) {
      now += 1000.0 / 240;
      uint64_t before = bitmap->get_bitmapData()->get_version();
      bitmap->vLoop(nullptr);
      copies += bitmap->get_bitmapData()->get_version() != before;
    }
  }
  platform::app::Lib::setTimeSource(old);
  state.counters["copies_per_second"] = static_cast<double>(copies);
  state.counters["frames_per_second"] = 240;
}
BENCHMARK(BM_VideoFrameLoopAt240Hz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
