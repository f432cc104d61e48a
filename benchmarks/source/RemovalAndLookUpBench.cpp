// What a mod's numbers cost per item, at 1,000, 10,000 and 100,000 alive:
// the end of a tagged one-shot timer and of a tagged tween (the manager lets
// it go and the tag leaves the play state's map, as a script's completion
// does), the removal of a tagged sprite, and of a tagged text, from its map
// and its group, a frame
// found by name for an animation of an atlas that size, and one hit of a
// burst of hits in song play (its judgement and digit pop-ups). Figure:
// ns_per_op, which must stay flat as the count grows. Last, a chart at the
// note cap with all its notes in its first seconds, played by the bot:
// what its frames cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Conductor.h"
#include "Note.h"
#include "PlayState.h"
#include "Song.h"
#include "benchmarks/support/LoopbackSound.h"
#include "benchmarks/support/SongPlayHost.h"
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxTimer.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

namespace {

using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using Clock = std::chrono::steady_clock;

std::string tagOf(int64_t i) { return "tag" + std::to_string(i); }

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(benchmark::State& state, double seconds, int64_t operations) {
  state.counters["ns_per_op"] = operations ? seconds * 1e9 / static_cast<double>(operations) : 0;
  state.counters["alive"] = static_cast<double>(state.range(0));
}

// The floor of a removal: the least any bookkeeping must touch, in the same
// order. Each object is looked at and its tag erased from a plain hash map
// of the same n tags. Its cost grows with n only as the memory of n objects
// and tags stops fitting the caches, so the removal's `ratio` to it stays
// flat when the removal does a constant amount of work per object.
double plainErasureSeconds(const std::vector<const platform::rt::Object*>& objects, const std::vector<int64_t>& order) {
  std::unordered_map<std::string, const platform::rt::Object*> plain;
  plain.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) plain.emplace(tagOf(static_cast<int64_t>(i)), objects[i]);
  uintptr_t touched = 0;
  const auto start = Clock::now();
  for (int64_t i : order) {
    touched ^= reinterpret_cast<uintptr_t>(&objects[static_cast<size_t>(i)]->get_class());
    plain.erase(tagOf(i));
  }
  const double spent = secondsSince(start);
  benchmark::DoNotOptimize(touched);
  return spent;
}

template <class T>
std::vector<const platform::rt::Object*> pointersOf(const std::vector<Ref<T>>& objects) {
  std::vector<const platform::rt::Object*> out;
  out.reserve(objects.size());
  for (const Ref<T>& object : objects) out.push_back(object.get());
  return out;
}

std::vector<int64_t> inOrder(int64_t n) {
  std::vector<int64_t> order(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  return order;
}

void reportFloor(benchmark::State& state, double seconds, double floorSeconds) {
  state.counters["floor_ns_per_op"] = floorSeconds * 1e9 / static_cast<double>(state.range(0) * state.iterations());
  state.counters["ratio"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
}

// n one-shot timers ending in the same step, each completion taking its tag
// out of the map, as the script host's timer completion does.
void BM_TaggedTimerEnds(benchmark::State& state) {
  const int64_t n = state.range(0);
  double seconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    auto manager = make<flixel::util::FlxTimerManager>();
    auto tags = Record::newMap();
    std::vector<Ref<flixel::util::FlxTimer>> timers;
    for (int64_t i = 0; i < n; ++i) {
      auto timer = make<flixel::util::FlxTimer>(manager);
      const std::string tag = tagOf(i);
      tags->set(tag, Value(timer));
      timer->start(1, [tags, tag](flixel::util::FlxTimer*) { tags->remove(tag); }, 1);
      timers.push_back(timer);
    }
    const auto start = Clock::now();
    manager->update(1);
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || !manager->_timers.empty()) state.SkipWithError("timers left");
    floorSeconds += plainErasureSeconds(pointersOf(timers), inOrder(n));
    manager->destroy();
  }
  report(state, seconds, n * state.iterations());
  reportFloor(state, seconds, floorSeconds);
}
BENCHMARK(BM_TaggedTimerEnds)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5);

// n tweens ending in the same step, each completion taking its tag out of the map.
void BM_TaggedTweenEnds(benchmark::State& state) {
  const int64_t n = state.range(0);
  double seconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    auto manager = make<flixel::tweens::FlxTweenManager>();
    auto tags = Record::newMap();
    std::vector<Ref<flixel::tweens::FlxTween>> tweens;
    for (int64_t i = 0; i < n; ++i) {
      const std::string tag = tagOf(i);
      auto done = platform::rt::Callable::from([tags, tag](flixel::tweens::FlxTween*) { tags->remove(tag); });
      tweens.push_back(manager->num(0, 1, 0.5, Record::of({{"onComplete", Value(done)}})));
      tags->set(tag, Value(tweens.back()));
    }
    const auto start = Clock::now();
    manager->update(1);
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || !manager->_tweens.empty()) state.SkipWithError("tweens left");
    floorSeconds += plainErasureSeconds(pointersOf(tweens), inOrder(n));
    manager->clear();
    manager->destroy();
  }
  report(state, seconds, n * state.iterations());
  reportFloor(state, seconds, floorSeconds);
}
BENCHMARK(BM_TaggedTweenEnds)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5);

// n tagged objects made by `make` in a group and the tag map, removed one by
// one in a shuffled order: out of the map, and out of the group keeping the
// others' order (removeLuaSprite and removeLuaText with destroy), against
// the floor of the same tags erased in the same order.
template <class Make>
void taggedRemoval(benchmark::State& state, Make&& make) {
  const int64_t n = state.range(0);
  double seconds = 0, floorSeconds = 0;
  std::vector<int64_t> order(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(83));
  for (auto _ : state) {
    auto group = platform::rt::make<flixel::group::FlxGroup>();
    auto tags = Record::newMap();
    std::vector<Ref<flixel::FlxBasic>> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
      objects.push_back(make());
      group->add(objects.back());
      tags->set(tagOf(i), Value(objects.back()));
    }
    const auto start = Clock::now();
    for (int64_t i : order) {
      group->remove(objects[static_cast<size_t>(i)], true);
      tags->remove(tagOf(i));
    }
    // The group's first look afterwards closes the gaps: part of the cost.
    const size_t left = group->members.size();
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || group->get_length() != 0 || left != 0) state.SkipWithError("objects left");
    floorSeconds += plainErasureSeconds(pointersOf(objects), order);
  }
  report(state, seconds, n * state.iterations());
  reportFloor(state, seconds, floorSeconds);
}

void BM_TaggedSpriteRemoval(benchmark::State& state) {
  taggedRemoval(state, [] { return Ref<flixel::FlxBasic>(make<flixel::FlxSprite>()); });
}
BENCHMARK(BM_TaggedSpriteRemoval)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3);

// Texts with no text yet: what is measured is their removal, not their drawing.
void BM_TaggedTextRemoval(benchmark::State& state) {
  taggedRemoval(state, [] { return Ref<flixel::FlxBasic>(make<flixel::text::FlxText>(0, 0, 0, "")); });
}
BENCHMARK(BM_TaggedTextRemoval)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3);

// An animation of all n frames of an atlas, found by their prefix: each
// frame's position is looked up by the frame (the loader's path for a
// character's animations).
void BM_AtlasFrameLookUpByName(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto bitmap = make<platform::display::BitmapData>(64, 64, true, 0xFFFFFFFFu);
  // Made directly: the benchmark runs without a game, so without the bitmap cache.
  auto graphic = make<flixel::graphics::FlxGraphic>("bench-atlas-" + std::to_string(n), bitmap, true);
  auto atlas = make<flixel::graphics::frames::FlxAtlasFrames>(graphic.get());
  char name[32];
  for (int64_t i = 0; i < n; ++i) {
    std::snprintf(name, sizeof name, "idle%07lld", static_cast<long long>(i));
    atlas->addAtlasFrame(flixel::math::FlxRect::get(0, 0, 1, 1), flixel::math::FlxPoint::get(1, 1),
                         flixel::math::FlxPoint::get(0, 0), std::string(name));
  }
  double seconds = 0;
  for (auto _ : state) {
    auto sprite = make<flixel::FlxSprite>();
    sprite->set_frames(atlas);
    const auto start = Clock::now();
    sprite->animation->addByPrefix("idle", "idle", 24, false);
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    auto anim = sprite->animation->getByName("idle");
    if (!anim || anim->get_numFrames() != n) state.SkipWithError("frames missing");
    sprite->destroy();
  }
  report(state, seconds, n * state.iterations());
}
BENCHMARK(BM_AtlasFrameLookUpByName)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5);

// n hits of the player in one burst, with no frame between them, in song
// play on the generated content: each judged and shown (judgement and three
// digits), the pop-ups coming from the pool.
void BM_BurstOfHits(benchmark::State& state) {
  const int64_t n = state.range(0);
  bench::SongPlayHost host([] { return Song::loadFromJson("lantern-steps", "lantern-steps"); });
  Ref<PlayState> play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("no song play");
    return;
  }
  auto note = make<Note>(Conductor::songPosition, 0);
  note->noteSplashDisabled = true;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int64_t i = 0; i < n; ++i) {
      play->combo = static_cast<int32_t>(100 + i % 800);
      play->popUpScore(note);
    }
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
  }
  state.counters["shown"] = static_cast<double>(play->get_popUpsShown());
  report(state, seconds, n * state.iterations());
}
BENCHMARK(BM_BurstOfHits)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3);

// A chart at the note cap whose notes all lie in its first `range(0)` ms
// of song, lanes 0-7 in turn, no holds, at 150 bpm.
Value burstChart(int64_t notes, int64_t spanMs) {
  std::string text = "{\"song\": \"lantern-steps\", \"bpm\": 150, \"speed\": 2.2, \"needsVoices\": true,"
                     " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"stage\": \"stage\","
                     " \"validScore\": false, \"notes\": [{\"lengthInSteps\": 16, \"mustHitSection\": true,"
                     " \"sectionNotes\": [";
  for (int64_t n = 0; n < notes; ++n) {
    if (n) text += ",";
    const double time = 100 + static_cast<double>(n) * static_cast<double>(spanMs) / static_cast<double>(notes);
    text += "[" + std::to_string(time) + ", " + std::to_string(n % 8) + ", 0]";
  }
  return platform::rt::Json::parse(text + "]}]}");
}

// Bot play of the whole burst, frame by frame at 50 frames a second, from
// the song's start until every note has left the field. Figures: the worst
// frame, the frames' total, and their median.
void BM_NoteCapBurst(benchmark::State& state) {
  const int64_t spanMs = state.range(0);
  const int64_t notes = PlayState::chartLimits().notes;
  // The music mixed by hand with each frame, so that the song's clock moves
  // with the frames however long they take.
  bench::LoopbackSound sound;
  bench::SongPlayHost host([&] { return burstChart(notes, spanMs); });
  Ref<PlayState> play = PlayState::get_instance();
  if (!play) {
    state.SkipWithError("no song play");
    return;
  }
  play->cpuControlled = true;
  auto frame = [&] {
    host.now += 20;
    host.game->onEnterFrame(nullptr);
  };
  auto mixed = [&] { sound.mix(20); };
  while (!play->startedCountdown) {
    frame();
    mixed();
  }
  // From the countdown's start, when the first notes come onto the field,
  // until the field is empty again (or a minute of frames).
  std::vector<double> frameMs;
  for (auto _ : state) {
    double iteration = 0;
    for (int i = 0; i < 3000; ++i) {
      const auto start = Clock::now();
      frame();
      const double spent = secondsSince(start);
      iteration += spent;
      frameMs.push_back(spent * 1000);
      mixed();
      if (play->unspawnNotes.empty() && play->notes->get_length() == 0 && Conductor::songPosition > spanMs) break;
    }
    state.SetIterationTime(iteration);
  }
  double total = 0;
  for (double ms : frameMs) total += ms;
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["worst_frame_ms"] = sorted.empty() ? 0 : sorted.back();
  state.counters["median_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  state.counters["total_s"] = total / 1000;
  state.counters["notes"] = static_cast<double>(notes);
  state.counters["notes_hit"] = play->sicks;
  state.counters["song_ms"] = Conductor::songPosition;
}
BENCHMARK(BM_NoteCapBurst)->Arg(3000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
