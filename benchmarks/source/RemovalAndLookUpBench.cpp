// What a mod's numbers cost per item, at 1,000, 10,000 and 100,000 alive:
// the end of a tagged one-shot timer and of a tagged tween (the manager lets
// it go and the tag leaves the play state's map, as a script's completion
// does), the removal of a tagged sprite from its map and its group, a frame
// found by name for an animation of an atlas that size, and one hit of a
// burst of hits in song play (its judgement and digit pop-ups). Figure:
// ns_per_op, which must stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Conductor.h"
#include "Note.h"
#include "PlayState.h"
#include "Song.h"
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
#include "engine/util/FlxTimerManager.h"
#include "platform/display/BitmapData.h"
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

// n one-shot timers ending in the same step, each completion taking its tag
// out of the map, as the script host's timer completion does.
void BM_TaggedTimerEnds(benchmark::State& state) {
  const int64_t n = state.range(0);
  double seconds = 0;
  for (auto _ : state) {
    auto manager = make<flixel::util::FlxTimerManager>();
    auto tags = Record::newMap();
    for (int64_t i = 0; i < n; ++i) {
      auto timer = make<flixel::util::FlxTimer>(manager);
      const std::string tag = tagOf(i);
      tags->set(tag, Value(timer));
      timer->start(1, [tags, tag](flixel::util::FlxTimer*) { tags->remove(tag); }, 1);
    }
    const auto start = Clock::now();
    manager->update(1);
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || !manager->_timers.empty()) state.SkipWithError("timers left");
    manager->destroy();
  }
  report(state, seconds, n * state.iterations());
}
BENCHMARK(BM_TaggedTimerEnds)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5);

// n tweens ending in the same step, each completion taking its tag out of the map.
void BM_TaggedTweenEnds(benchmark::State& state) {
  const int64_t n = state.range(0);
  double seconds = 0;
  for (auto _ : state) {
    auto manager = make<flixel::tweens::FlxTweenManager>();
    auto tags = Record::newMap();
    for (int64_t i = 0; i < n; ++i) {
      const std::string tag = tagOf(i);
      auto done = platform::rt::Callable::from([tags, tag](flixel::tweens::FlxTween*) { tags->remove(tag); });
      tags->set(tag, Value(manager->num(0, 1, 0.5, Record::of({{"onComplete", Value(done)}}))));
    }
    const auto start = Clock::now();
    manager->update(1);
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || !manager->_tweens.empty()) state.SkipWithError("tweens left");
    manager->clear();
    manager->destroy();
  }
  report(state, seconds, n * state.iterations());
}
BENCHMARK(BM_TaggedTweenEnds)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(5);

// n tagged sprites in a group and the tag map, removed one by one in a
// shuffled order: out of the map, and out of the group keeping the others'
// order (removeLuaSprite with destroy).
void BM_TaggedSpriteRemoval(benchmark::State& state) {
  const int64_t n = state.range(0);
  double seconds = 0;
  std::vector<int64_t> order(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(83));
  for (auto _ : state) {
    auto group = make<flixel::group::FlxGroup>();
    auto tags = Record::newMap();
    std::vector<Ref<flixel::FlxSprite>> sprites;
    sprites.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
      sprites.push_back(make<flixel::FlxSprite>());
      group->add(Ref<flixel::FlxBasic>(sprites.back()));
      tags->set(tagOf(i), Value(sprites.back()));
    }
    const auto start = Clock::now();
    for (int64_t i : order) {
      group->remove(Ref<flixel::FlxBasic>(sprites[static_cast<size_t>(i)]), true);
      tags->remove(tagOf(i));
    }
    const double spent = secondsSince(start);
    state.SetIterationTime(spent);
    seconds += spent;
    if (tags->size() != 0 || group->get_length() != 0) state.SkipWithError("sprites left");
  }
  report(state, seconds, n * state.iterations());
}
BENCHMARK(BM_TaggedSpriteRemoval)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3);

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

}  // namespace
