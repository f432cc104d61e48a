// Song play's pending chart events, taken from the front as the song
// reaches them: one frame's event check (16.7 ms of song) with 300,000
// events 0.01 ms apart waiting, so that 1,667 fall due in every frame.
// Taken from the front of a vector, each event moved all the later ones, and
// such a chart gave no frame for half a minute. The floor, measured in the
// same run: the same frames with only that frame's 1,667 events waiting
// (`ratio` is the first over it, 1 when the waiting events cost nothing).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Conductor.h"
#include "PlayState.h"
#include "Song.h"
#include "benchmarks/support/SongPlayHost.h"
#include "platform/runtime/Array.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::rt::Value;

constexpr int kEvents = 300000;
constexpr double kApartMs = 0.01;
constexpr double kFrameMs = 1000.0 / 60;

// Events [time, "Ping", "", ""] from `first` on, `count` of them.
void fill(PlayState& play, int first, int count) {
  play.eventNotes.clear();
  for (int i = first; i < first + count; ++i)
    play.eventNotes.push_back(
        Value(platform::rt::Array::of({Value(i * kApartMs), Value("Ping"), Value(""), Value("")})));
}

// Milliseconds a frame's check takes, over `frames` frames, with all the
// events waiting (`onlyDue` false) or only those of the frame.
double frameCheckMs(PlayState& play, int frames, bool onlyDue) {
  const int perFrame = static_cast<int>(kFrameMs / kApartMs);
  double spent = 0;
  int next = 0;
  for (int f = 0; f < frames; ++f) {
    if (next + perFrame > kEvents) next = 0;
    if (onlyDue) fill(play, next, perFrame);
    else if (f == 0 || next == 0) fill(play, next, kEvents - next);
    Conductor::songPosition = (next + perFrame) * kApartMs - kApartMs / 2;
    const auto start = Clock::now();
    play.checkEventNote();
    spent += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    next += perFrame;
  }
  return spent / frames;
}

void BM_CheckEventsFrame300k(benchmark::State& state) {
  bench::SongPlayHost host([] { return Song::loadFromJson("tutorial", "tutorial"); });
  platform::rt::Ref<PlayState> play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("no song play");
    return;
  }
  constexpr int kFrames = 120;
  double waiting = 0, floor = 0;
  for (auto _ : state) {
    waiting = frameCheckMs(*play, kFrames, false);
    floor = frameCheckMs(*play, kFrames, true);
  }
  play->eventNotes.clear();
  state.counters["frame_ms"] = waiting;
  state.counters["floor_frame_ms"] = floor;
  state.counters["ratio"] = floor > 0 ? waiting / floor : 0;
  state.counters["us_per_event"] = waiting * 1000 / (kFrameMs / kApartMs);
}
BENCHMARK(BM_CheckEventsFrame300k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
