// The speech-bubble box on the generated content: one frame (the box's
// update with the typing timer ticking) while a 200-character line types,
// with the allocations per frame counted by the benchmark program's
// operator new and reported apart from the frames where a glyph appears;
// and the construction of a box whose dialogue names four portraits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "DialogueBoxVeltrum.h"
#include "Paths.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/runtime/Json.h"

namespace dialogue_box_veltrum_bench {

namespace fs = std::filesystem;
using platform::rt::make;
using platform::rt::Ref;

// Puts the process into the state the boxes need and undoes part of it at the end. The working
// folder becomes the parent of the content folder, so relative asset paths resolve there, and a
// timer manager of its own replaces the global one, so that only the benchmark's own update calls
// advance it. The destructor restores the folder and the timer manager; the front ends, the screen
// size and the mod folder stay as set here.
struct DialogueBenchWorld {
  DialogueBenchWorld() : previous(fs::current_path()) {
    fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
    if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    if (!flixel::FlxG::random) flixel::FlxG::random = make<flixel::math::FlxRandom>();
    if (!flixel::FlxG::sound) flixel::FlxG::sound = make<flixel::system::frontEnds::SoundFrontEnd>();
    savedTimers = flixel::util::FlxTimer::globalManager;
    timers = make<flixel::util::FlxTimerManager>();
    flixel::util::FlxTimer::globalManager = timers;
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    Paths::currentModDirectory = "";
  }
  ~DialogueBenchWorld() {
    flixel::util::FlxTimer::globalManager = savedTimers;
    fs::current_path(previous);
  }
  fs::path previous;
  Ref<flixel::util::FlxTimerManager> savedTimers, timers;
};

// Every seventh character is a space and the others follow the alphabet by position, so the text
// starts "abcdef hijklm ". With lowercase letters and spaces only, it goes into the JSON string
// without escaping.
platform::rt::Value lineOf(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += (i % 7 == 6) ? ' ' : static_cast<char>('a' + i % 26);
  return platform::rt::Json::parse("{\"dialogue\": [{\"portrait\": \"dad\", \"expression\": \"talk\", \"text\": \"" +
                                   text + "\", \"speed\": 0.05}]}");
}

}  // namespace dialogue_box_veltrum_bench

static void BM_DialogueBoxVeltrum_TypingFrame(benchmark::State& state) {
  dialogue_box_veltrum_bench::DialogueBenchWorld world;
  constexpr double kFrame = 1.0 / 60;
  platform::rt::Ref<DialogueBoxVeltrum> box;
  int64_t quietAllocations = 0, quietFrames = 0, glyphFrames = 0;
  auto fresh = [&] {
    box = platform::rt::make<DialogueBoxVeltrum>(dialogue_box_veltrum_bench::lineOf(200));
    // Twenty steps of 1/60 s advance the box by a third of a second, with the timers before the
    // box as in the measured frame.
    for (int i = 0; i < 20; ++i) {  // past the opening and the typing's start
      world.timers->update(kFrame);
      box->update(kFrame);
    }
  };
  fresh();
  for (auto _ : state) {
    // A finished line would type nothing more, so a new box takes over. The rebuild is kept out of
    // the time by the pause, and out of the allocation count because that is read only afterwards.
    if (box->daText->finishedText) {
      state.PauseTiming();
      fresh();
      state.ResumeTiming();
    }
    const size_t glyphsBefore = box->daText->group->members.size();
    const int64_t before = bench::allocationsSoFar();
    world.timers->update(kFrame);
    box->update(kFrame);
    const int64_t made = bench::allocationsSoFar() - before;
    // A changed member count marks a glyph frame; its allocations are left out of the average,
    // though its time still counts.
    if (box->daText->group->members.size() != glyphsBefore) {
      ++glyphFrames;
    } else {
      quietAllocations += made;
      ++quietFrames;
    }
  }
  state.counters["allocs/frame without a new glyph"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
  // This is a total over the whole run, not a rate, so it grows with the number of iterations.
  state.counters["frames with a new glyph"] = static_cast<double>(glyphFrames);
  box = nullptr;
}
BENCHMARK(BM_DialogueBoxVeltrum_TypingFrame)->Unit(benchmark::kMicrosecond);

static void BM_DialogueBoxVeltrum_FourPortraits(benchmark::State& state) {
  dialogue_box_veltrum_bench::DialogueBenchWorld world;
  // Parsed once, ahead of the loop, so the timing covers building from a ready tree and not
  // reading JSON.
  const platform::rt::Value tree = platform::rt::Json::parse(
      "{\"dialogue\": [{\"portrait\": \"dad\", \"text\": \"one\"}, {\"portrait\": \"bf\", \"text\": \"two\"},"
      " {\"portrait\": \"gf\", \"text\": \"three\"}, {\"portrait\": \"spirit\", \"text\": \"four\"}]}");
  auto kept = platform::rt::make<DialogueBoxVeltrum>(tree);  // keeps the atlases cached
  for (auto _ : state) {
    auto box = platform::rt::make<DialogueBoxVeltrum>(tree);
    benchmark::DoNotOptimize(box.get());
    // The teardown runs inside the timed loop, so the reported time is construction plus destroy.
    box->destroy();
  }
  kept = nullptr;
}
BENCHMARK(BM_DialogueBoxVeltrum_FourPortraits)->Unit(benchmark::kMillisecond);
