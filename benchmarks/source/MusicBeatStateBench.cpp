// One frame of the screen base's step and beat derivation over a chart with
// 200 tempo changes: the walk of the map, the step and beat, the hooks and
// the (empty) member update. A warm frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "MusicBeatState.h"
#include "benchmarks/support/AllocationCounter.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

namespace {

// A chart of 201 sections of 16 steps, the tempo changing at every section
// after the first.
platform::rt::Value tempoChart() {
  std::string json = R"({"bpm": 120, "notes": [{"lengthInSteps": 16})";
  for (int i = 1; i <= 200; ++i)
    json += R"(, {"lengthInSteps": 16, "changeBPM": true, "bpm": )" + std::to_string(i % 2 ? 150 : 120) + "}";
  return platform::rt::Json::parse(json + "]}");
}

// Counts its beats so the hooks do something.
class BenchScreen : public MusicBeatState {
 public:
  void beatHit() override { ++beats; }
  int64_t beats = 0;
};

}  // namespace

static void BM_MusicBeatState_UpdateWith200TempoChanges(benchmark::State& state) {
  ClientPrefs::restoreDefaults();
  Conductor::reset();
  // The map's trace line would print all 200 entries.
  auto oldSink = platform::rt::Trace::setSink([](const char*, int, std::string_view) {});
  Conductor::mapBPMChanges(tempoChart());
  platform::rt::Trace::setSink(oldSink);
  Conductor::changeBPM(150);
  auto screen = platform::rt::make<BenchScreen>();
  const double frameMs = 1000.0 / 60;
  const double songLength = Conductor::bpmChangeMap.back()->songTime + 4000;
  for (int warm = 0; warm < 120; ++warm) {
    Conductor::songPosition += frameMs;
    screen->update(frameMs / 1000);
  }
  int64_t before = bench::allocationsSoFar();
  for (auto _ : state) {
    // Through the whole song and round again: every part of the map is walked.
    Conductor::songPosition += frameMs;
    if (Conductor::songPosition > songLength) Conductor::songPosition = 0;
    screen->update(frameMs / 1000);
  }
  int64_t allocated = bench::allocationsSoFar() - before;
  benchmark::DoNotOptimize(screen->beats);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  state.counters["tempo_changes"] = static_cast<double>(Conductor::bpmChangeMap.size());
  if (allocated != 0) state.SkipWithError("a warm frame of step tracking allocated");
  screen->destroy();
  Conductor::reset();
}
BENCHMARK(BM_MusicBeatState_UpdateWith200TempoChanges);
