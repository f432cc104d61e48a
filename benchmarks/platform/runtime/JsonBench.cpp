// A chart-sized JSON text (about 1 MB, 32,000 notes in 2,000 sections) parsed
// into values and written back, and a 10 MB whole-file read. Report
// megabytes per second so parser changes compare at a glance.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

namespace {

using platform::rt::FileSystem;
using platform::rt::Json;

std::string chartText() {
  const int sections = 2000, notesPerSection = 16;
  std::string text = "{\"song\":{\"song\":\"Benchmark\",\"bpm\":150,\"speed\":2.4,\"needsVoices\":true,"
                     "\"player1\":\"bf\",\"player2\":\"dad\",\"notes\":[";
  char buf[96];
  for (int s = 0; s < sections; ++s) {
    text += s ? ",{" : "{";
    text += "\"lengthInSteps\":16,\"bpm\":150,\"changeBPM\":false,\"altAnim\":false,\"gfSection\":false,"
            "\"typeOfSection\":0,\"mustHitSection\":";
    text += s % 2 ? "true" : "false";
    text += ",\"sectionNotes\":[";
    for (int n = 0; n < notesPerSection; ++n) {
      double time = (s * notesPerSection + n) * 100.0 + 0.0625 * n;
      std::snprintf(buf, sizeof buf, "%s[%.6f,%d,%.1f]", n ? "," : "", time, n % 8, n % 5 == 0 ? 150.0 : 0.0);
      text += buf;
    }
    text += "]}";
  }
  return text + "]}}";
}

const std::string& chart() {
  static const std::string text = chartText();
  return text;
}

void BM_JsonParseChart(benchmark::State& state) {
  const std::string& text = chart();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParseChart)->Unit(benchmark::kMillisecond);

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
