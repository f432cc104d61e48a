// The chart editor's save texts for a 10,000-note chart (40 notes in each
// of 250 sections, one event group per section): the pretty chart file
// (saveLevel's text, events sorted first) and the compact autosave. The
// floor is the simplest hand-written std::string writer of the same tree
// in the same pretty form (no escaping beyond quotes, no depth or cycle
// checks), run in the same program; the ratio is the writer's cost over it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "editors/ChartingState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Record.h"

namespace chart_save_bench {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Builds the chart that all three benchmarks turn into text, so their times and byte counts
// describe the same data. The two editor benchmarks put it on a ChartingState and ask that for its
// text; the floor hands it to floorWrite. The tree and the editor are made before the timing loop,
// so only the making of the text is timed. The bytes counter holds the size of the last text,
// which shows whether two writers gave output of comparable length.
Value makeChart() {
  auto sections = make<Array>();
  auto events = make<Array>();
  for (int s = 0; s < 250; ++s) {
    auto notes = make<Array>();
    for (int n = 0; n < 40; ++n) {
      // A section lasts 1600 ms, 16 steps of 100 ms at 150 bpm, and its last note starts 1560.25
      // ms in, so times rise through the whole chart. The added quarter keeps every time
      // fractional: section 1, note 1 gives 1640.25.
      const double time = s * 1600.0 + n * 40.0 + 0.25;
      notes->push(Value(Array::of({Value(time), Value(n % 8), Value(n % 5 == 0 ? 150.0 : 0.0)})));
    }
    sections->push(Value(Record::of({{"lengthInSteps", Value(16)},
                                     {"bpm", Value(150)},
                                     {"changeBPM", Value(false)},
                                     {"mustHitSection", Value(s % 2 == 0)},
                                     {"gfSection", Value(false)},
                                     {"sectionNotes", Value(notes)},
                                     {"typeOfSection", Value(0)},
                                     {"altAnim", Value(false)}})));
    // An event group is a time and a list of events; here the list holds a single event of three
    // strings. Groups are added in rising time order.
    events->push(Value(Array::of(
        {Value(s * 1600.0), Value(Array::of({Value(Array::of({Value("Hey!"), Value("BF"), Value("0.6")}))}))})));
  }
  return Value(Record::of({{"song", Value("Bench Song")},
                           {"notes", Value(sections)},
                           {"events", Value(events)},
                           {"bpm", Value(150)},
                           {"needsVoices", Value(true)},
                           {"speed", Value(2.5)},
                           {"player1", Value("bf")},
                           {"player2", Value("dad")},
                           {"gfVersion", Value("gf")},
                           {"stage", Value("stage")},
                           {"validScore", Value(false)}}));
}

// The floor: a direct recursive writer of the same pretty form.
void floorWrite(const Value& v, int level, std::string& out) {
  // Children go one tab deeper than level, and the closing bracket returns to level. A note is
  // written at level 5 below the root record, so its time stands behind six tabs.
  const auto newline = [&out](int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth), '\t');
  };
  if (v.isNull()) {
    out += "null";
  } else if (v.isBool()) {
    out += v.asBool() ? "true" : "false";
  } else if (v.isNumber()) {
    const double d = v.asFloat();
    // JSON has no infinity or NaN, so both become null.
    if (!std::isfinite(d)) {
      out += "null";
    } else {
      char buf[32];
      // %.15g yields at most 22 characters here, so buf is never cut short and the result of
      // snprintf is the true length. Arguments are evaluated before append runs, so buf is filled
      // by the time it is read.
      out.append(buf, static_cast<size_t>(std::snprintf(buf, sizeof buf, "%.15g", d)));
    }
  } else if (v.isString()) {
    out += '"';
    out += v.asString();
    out += '"';
  } else if (Ref<Array> list = v.asArray()) {
    out += '[';
    for (size_t i = 0; i < list->items.size(); ++i) {
      if (i) out += ',';
      newline(level + 1);
      floorWrite(list->items[i], level + 1, out);
    }
    // Skipped for an empty array, which therefore stays [] on one line.
    if (!list->items.empty()) newline(level);
    out += ']';
  } else if (Ref<Record> record = v.asRecord()) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : record->fields()) {
      if (!first) out += ',';
      first = false;
      newline(level + 1);
      out += '"';
      out += key;
      out += "\": ";
      floorWrite(value, level + 1, out);
    }
    // first is still true only when the record had no fields; that gives {}.
    if (!first) newline(level);
    out += '}';
  }
}

Ref<editors::ChartingState> editorOn(const Value& chart) {
  auto editor = make<editors::ChartingState>();
  editor->_song = chart;
  return editor;
}

void BM_ChartSavePretty(benchmark::State& state) {
  auto editor = editorOn(makeChart());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = editor->chartText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChartSavePretty)->Unit(benchmark::kMillisecond);

void BM_ChartSaveCompactAutosave(benchmark::State& state) {
  auto editor = editorOn(makeChart());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = editor->autosaveText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChartSaveCompactAutosave)->Unit(benchmark::kMillisecond);

void BM_ChartSaveFloorPretty(benchmark::State& state) {
  const Value root(Record::of({{"song", makeChart()}}));
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh string on each pass puts the growth of its buffer into the measured time.
    std::string text;
    floorWrite(root, 0, text);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChartSaveFloorPretty)->Unit(benchmark::kMillisecond);

}  // namespace chart_save_bench
