// A chart-sized JSON text (about 1 MB, 32,000 notes in 2,000 sections) parsed
// into values and written back, and a 10 MB whole-file read. Report
// megabytes per second so parser changes compare at a glance. The parse is
// also timed against its floor, a bare simdjson parse of the same bytes
// beside each iteration ("floor_ratio": parse and free over the floor), with
// the heap allocations of one parse and free ("allocs_per_parse": the tree's
// nodes come from the node pool, warm after the first parse). Earlier
// benchmarks leave the heap fragmented, which slows what the parse still
// allocates (long strings, the pool's first slabs), and the pool's free
// lists jumping about its slabs, which scatters the tree (about a tenth
// slower): the heap is settled and the lists put in address order first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "benchmarks/support/BareJsonParser.h"
#include "benchmarks/support/JsonFloor.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

namespace {

using platform::rt::FileSystem;
using platform::rt::Json;

const std::string& chart() { return bench::megabyteChart(); }

// One iteration is a bare floor parse, then a parse into values and the
// freeing of the tree; only the second is the iteration's time. Figures are
// medians, the floor's as ours, so a burst of load on the machine moves
// neither the ratio nor the figures much.
void BM_JsonParseChart(benchmark::State& state) {
  const std::string& text = chart();
  bench::settleHeap();
  bench::BareJsonParser floor(text);
  std::vector<double> floorMs, parseMs, freeMs, totalMs;
  for (auto* figures : {&floorMs, &parseMs, &freeMs, &totalMs})
    figures->reserve(static_cast<size_t>(state.max_iterations));
  const int64_t allocationsBefore = bench::allocationsSoFar();
  for (auto _ : state) {
    const auto floorStart = std::chrono::steady_clock::now();
    if (!floor.parse()) {
      state.SkipWithError("the chart does not parse");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    platform::rt::Value value = Json::parse(text);
    const auto parsed = std::chrono::steady_clock::now();
    value = platform::rt::Value();
    const auto freed = std::chrono::steady_clock::now();
    floorMs.push_back(std::chrono::duration<double, std::milli>(start - floorStart).count());
    parseMs.push_back(std::chrono::duration<double, std::milli>(parsed - start).count());
    freeMs.push_back(std::chrono::duration<double, std::milli>(freed - parsed).count());
    totalMs.push_back(parseMs.back() + freeMs.back());
    state.SetIterationTime(totalMs.back() / 1000);
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["allocs_per_parse"] = static_cast<double>(bench::allocationsSoFar() - allocationsBefore) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["parse_ms"] = bench::medianOf(parseMs);
  state.counters["free_ms"] = bench::medianOf(freeMs);
  const double floorMedian = bench::medianOf(floorMs);
  state.counters["floor_ms"] = floorMedian;
  state.counters["floor_ratio"] = floorMedian > 0 ? bench::medianOf(totalMs) / floorMedian : 0;
}
BENCHMARK(BM_JsonParseChart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JsonStringifyChart(benchmark::State& state) {
  platform::rt::Value chartValue = Json::parse(chart());
  size_t size = 0;
  for (auto _ : state) {
    std::string text = Json::stringify(chartValue);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonStringifyChart)->Unit(benchmark::kMillisecond);

void BM_ReadTenMegabyteFile(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / ("dv_bench_read_" + std::to_string(::getpid()))).string();
  FileSystem::saveContent(path, std::string(10 << 20, 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(FileSystem::getContent(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (10 << 20));
  FileSystem::deleteFile(path);
}
BENCHMARK(BM_ReadTenMegabyteFile)->Unit(benchmark::kMillisecond);

}  // namespace
