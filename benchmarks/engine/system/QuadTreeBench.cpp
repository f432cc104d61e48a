// FlxG.overlap of one group of 2,000 moving objects spread over the default
// world bounds (1300 × 740, 6 divisions): the quad tree against the pairwise
// walk it replaced. Reports the pairs compared per test and checks that a
// warm test allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxQuadTree.h"

namespace {

using flixel::FlxObject;
using flixel::system::FlxQuadTree;
using platform::rt::make;
using platform::rt::Ref;

constexpr int kObjects = 2000;

struct Field {
  Field() {
    group = make<flixel::group::FlxGroup>();
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < kObjects; ++i) {
      auto object = make<FlxObject>(next() * 1270, next() * 710, 8, 8);
      objects.push_back(object);
      speeds.push_back({next() * 4 - 2, next() * 4 - 2});
      group->add(object);
    }
  }
  // One frame of movement: every object steps one way, then back the next
  // frame, so the tests repeat and the caches stay warm once filled.
  void move() {
    double sign = (frame++ % 2 == 0) ? 1 : -1;
    for (size_t i = 0; i < objects.size(); ++i) {
      FlxObject& o = *objects[i];
      o.last->set(o.x, o.y);
      o.x += sign * speeds[i].first;
      o.y += sign * speeds[i].second;
    }
  }
  int64_t frame = 0;
  Ref<flixel::group::FlxGroup> group;
  std::vector<Ref<FlxObject>> objects;
  std::vector<std::pair<double, double>> speeds;
};

Field& field() {
  static Field* instance = new Field();  // kept for the whole run
  return *instance;
}

void prepareWorld() {
  if (!flixel::FlxG::worldBounds) flixel::FlxG::worldBounds = flixel::math::FlxRect::get();
  flixel::FlxG::worldBounds->set(-10, -10, 1300, 740);
  flixel::FlxG::worldDivisions = 6;
}

// Pairs the tree compares: within each node, every entry against the later ones.
int64_t pairsInTree(const FlxQuadTree* node) {
  if (!node) return 0;
  int64_t n = 0;
  if (node->_headA->object)
    for (auto* entry = node->_headA.get(); entry; entry = entry->next.get()) n++;
  return n * (n - 1) / 2 + pairsInTree(node->_northWestTree.get()) + pairsInTree(node->_northEastTree.get()) +
         pairsInTree(node->_southEastTree.get()) + pairsInTree(node->_southWestTree.get());
}

bool hullsOverlap(const FlxObject& a, const FlxObject& b) {
  auto hull = [](const FlxObject& o, double& x, double& y, double& w, double& h) {
    x = std::min(o.x, o.last->x);
    y = std::min(o.y, o.last->y);
    w = o.get_width() + std::fabs(o.x - o.last->x);
    h = o.get_height() + std::fabs(o.y - o.last->y);
  };
  double ax, ay, aw, ah, bx, by, bw, bh;
  hull(a, ax, ay, aw, ah);
  hull(b, bx, by, bw, bh);
  return ax + aw > bx && ax < bx + bw && ay + ah > by && ay < by + bh;
}

}  // namespace

static void BM_Overlap2000_QuadTree(benchmark::State& state) {
  prepareWorld();
  Field& f = field();
  for (int i = 0; i < 4; ++i) {  // warms the node and list caches for both frames
    f.move();
    flixel::FlxG::overlap(f.group.get());
  }
  int64_t before = bench::allocationsSoFar();
  int64_t found = 0;
  for (auto _ : state) {
    f.move();
    found += flixel::FlxG::overlap(f.group.get()) ? 1 : 0;
  }
  int64_t allocated = bench::allocationsSoFar() - before;
  benchmark::DoNotOptimize(found);

  FlxQuadTree::divisions = 6;
  Ref<FlxQuadTree> root = FlxQuadTree::recycle(-10, -10, 1300, 740);
  root->load(f.group.get());
  state.counters["pairs_compared"] = benchmark::Counter(static_cast<double>(pairsInTree(root.get())));
  root->destroy();
  state.counters["allocs_per_test"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("a warm overlap test allocated");
}
BENCHMARK(BM_Overlap2000_QuadTree)->Unit(benchmark::kMicrosecond);

// The single-node walk the tree replaced: every pair once.
static void BM_Overlap2000_Pairwise(benchmark::State& state) {
  Field& f = field();
  int64_t overlapping = 0;
  for (auto _ : state) {
    f.move();
    for (size_t i = 0; i < f.objects.size(); ++i)
      for (size_t j = i + 1; j < f.objects.size(); ++j)
        if (hullsOverlap(*f.objects[i], *f.objects[j])) overlapping++;
  }
  benchmark::DoNotOptimize(overlapping);
  state.counters["pairs_compared"] = benchmark::Counter(static_cast<double>(kObjects) * (kObjects - 1) / 2);
}
BENCHMARK(BM_Overlap2000_Pairwise)->Unit(benchmark::kMicrosecond);
