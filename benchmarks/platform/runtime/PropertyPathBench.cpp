// Cost of reaching fields by name as tweens and scripts do: "scale.x" on a
// sprite read and written through the resolver (every step looked up) and
// through a cached path, and `members.length` of a group of 2,000 (a view,
// so the cost does not grow with the group).
#include <benchmark/benchmark.h>

#include "engine/core/FlxGroup.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/PropertyPath.h"
#include "platform/runtime/Reflection.h"

namespace {

using platform::rt::make;
using platform::rt::PropertyPath;
using platform::rt::Reflection;
using platform::rt::Value;

void BM_PathReadUncached(benchmark::State& state) {
  Value sprite(make<flixel::FlxSprite>());
  for (auto _ : state) benchmark::DoNotOptimize(Reflection::getPath(sprite, "scale.x"));
}
BENCHMARK(BM_PathReadUncached);

void BM_PathWriteUncached(benchmark::State& state) {
  Value sprite(make<flixel::FlxSprite>());
  Value two(2.0);
  for (auto _ : state) Reflection::setPath(sprite, "scale.x", two);
}
BENCHMARK(BM_PathWriteUncached);

void BM_PathReadCached(benchmark::State& state) {
  Value sprite(make<flixel::FlxSprite>());
  PropertyPath path("scale.x");
  for (auto _ : state) benchmark::DoNotOptimize(path.get(sprite));
}
BENCHMARK(BM_PathReadCached);

void BM_PathWriteCached(benchmark::State& state) {
  Value sprite(make<flixel::FlxSprite>());
  PropertyPath path("scale.x");
  Value two(2.0);
  for (auto _ : state) path.set(sprite, two);
}
BENCHMARK(BM_PathWriteCached);

// Arg: members in the group; the time per read stays flat.
void BM_MembersLength(benchmark::State& state) {
  auto group = make<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();
  for (int64_t i = 0; i < state.range(0); ++i) group->add(make<flixel::FlxSprite>());
  Value v(group);
  for (auto _ : state) benchmark::DoNotOptimize(Reflection::getPath(v, "members.length"));
}
BENCHMARK(BM_MembersLength)->Arg(20)->Arg(2000);

}  // namespace
