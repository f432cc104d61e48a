/*
 * Times two ways of reading the same JSON text and builds the chart they read. Both timings go
 * through one helper that takes the median of steady-clock samples and gives 0 as soon as one run
 * reports failure. The chart text is made once, on first request, and handed out by reference from
 * then on, so its building cost falls on whoever asks first.
 */
#include "benchmarks/support/JsonFloor.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "benchmarks/support/BareJsonParser.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/NodePool.h"

namespace bench {

namespace {

// Runs `work` at least once, even for zero or negative `repeats`. A false result drops the samples
// already taken.
template <class Work>
double medianMs(int repeats, Work&& work) {
  std::vector<double> ms;
  for (int i = 0; i < std::max(repeats, 1); ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!work()) return 0;
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return medianOf(std::move(ms));
}

// For s = 1, n = 2 the time is (16 + 2) * 100 + 0.125, so the note reads ",[1800.125000,2,0.0]".
// Every fifth note of a section, from the first, gets 150.0 as its third number.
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

}  // namespace

double bareJsonParseMs(const std::string& text, int repeats) {
  // Built outside the timed work, so its construction is not counted.
  BareJsonParser floor(text);
  return medianMs(repeats, [&floor] { return floor.parse(); });
}

double valueParseMs(const std::string& text, int repeats) {
  // The temporary tree dies at the end of this expression, before the clock is read again. A null
  // result counts as failure.
  return medianMs(repeats, [&] { return !platform::rt::Json::parse(text).isNull(); });
}

const std::string& megabyteChart() {
  static const std::string text = chartText();
  return text;
}

double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // An even count takes the upper middle: 1, 2, 3, 4 gives 3.
  return values[values.size() / 2];
}

void settleHeap() {
  malloc_trim(0);
  platform::rt::NodePool::sortThreadFreeBlocks();
}

}  // namespace bench
