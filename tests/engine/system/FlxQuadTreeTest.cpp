// The quad tree: node sizes, the node and list caches, movement hulls, the
// callback order and which pairs are compared.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTree.h"
#include "platform/runtime/Callable.h"

namespace {

using flixel::FlxObject;
using flixel::group::FlxTypedGroup;
using flixel::system::FlxLinkedList;
using flixel::system::FlxQuadTree;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

using Pair = std::pair<FlxObject*, FlxObject*>;

// One test over the default world bounds, as FlxG.overlap runs it.
bool runTest(flixel::FlxBasic* first, flixel::FlxBasic* second, Callable notify = nullptr,
             Callable process = nullptr) {
  // A static setting shared by all trees, so it is set before the root is made, whatever an
  // earlier test left there.
  FlxQuadTree::divisions = 6;
  Ref<FlxQuadTree> root = FlxQuadTree::recycle(-10, -10, 1300, 740);
  // With a null second argument the first group is tested against itself.
  root->load(first, second, std::move(notify), std::move(process));
  bool result = root->execute();
  // Destroying the root returns its nodes to the cache, so the result is taken first.
  root->destroy();
  return result;
}

Callable recorder(std::vector<Pair>& pairs) {
  // The callable keeps a reference to the vector and stores raw pointers, so the vector must
  // outlive the run and the caller must keep the objects alive.
  return Callable::from([&pairs](FlxObject* a, FlxObject* b) { pairs.emplace_back(a, b); });
}

TEST(FlxQuadTreeTest, RootSizesAndSubdivision) {
  FlxQuadTree::divisions = 6;
  Ref<FlxQuadTree> root = FlxQuadTree::recycle(-10, -10, 1300, 740);
  // 170 is (1300 + 740) / (2 * 6), from the root's size and the divisions set above.
  EXPECT_EQ(FlxQuadTree::_min, 170);
  EXPECT_TRUE(root->_canSubdivide);
  auto small = make<FlxObject>(0, 0, 10, 10);
  root->load(small.get());
  // Three levels down, 162.5 × 92.5, the nodes stop dividing.
  FlxQuadTree* node = root.get();
  int depth = 0;
  // The object sits in the top left corner, so following the north-west child leads to the leaf
  // that holds it.
  while (node->_northWestTree) {
    node = node->_northWestTree.get();
    depth++;
  }
  // The sizes halve from 1300 × 740 to 650 × 370, 325 × 185 and 162.5 × 92.5. Only the last has
  // both sides below the minimum of 170.
  EXPECT_EQ(depth, 3);
  EXPECT_DOUBLE_EQ(node->width, 162.5);
  EXPECT_DOUBLE_EQ(node->height, 92.5);
  EXPECT_FALSE(node->_canSubdivide);
  EXPECT_EQ(node->_headA->object, small);
  root->destroy();
}

TEST(FlxQuadTreeTest, CachesRecycleNodes) {
  auto a = make<FlxObject>(0, 0, 10, 10);
  auto b = make<FlxObject>(700, 400, 10, 10);
  // Run only to fill the cache: the two objects lie far apart, so the tree has more nodes than its
  // root.
  runTest(a.get(), b.get());
  int cached = FlxQuadTree::_NUM_CACHED_QUAD_TREES;
  ASSERT_GT(cached, 1) << "destroying the root parks the whole tree";
  Ref<FlxQuadTree> node = FlxQuadTree::recycle(0, 0, 10, 10);
  EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, cached - 1);
  node->destroy();
  EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, cached);

  Ref<FlxLinkedList> list = FlxLinkedList::recycle();
  // Counted after the recycle, so the node held here is not included and parking it once gives
  // lists + 1.
  int lists = FlxLinkedList::_NUM_CACHED_FLX_LIST;
  list->destroy();
  // The second destroy must find the node already parked. Parked twice, it would later be handed
  // out to two owners.
  list->destroy();
  EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, lists + 1) << "a node destroyed twice is parked once";
  EXPECT_FALSE(list->exists);
  // The cache hands out the node parked last, and recycling it sets exists again.
  EXPECT_EQ(FlxLinkedList::recycle(), list);
  EXPECT_TRUE(list->exists);
  list->destroy();
}

TEST(FlxQuadTreeTest, ProcessRunsBeforeNotifyAndDecides) {
  auto a = make<FlxObject>(0, 0, 10, 10);
  auto b = make<FlxObject>(5, 5, 10, 10);
  std::vector<std::string> order;
  auto notify = Callable::from([&](FlxObject*, FlxObject*) { order.push_back("notify"); });
  auto agree = Callable::from([&](FlxObject*, FlxObject*) {
    order.push_back("process");
    return true;
  });
  auto refuse = Callable::from([&](FlxObject*, FlxObject*) {
    order.push_back("refuse");
    return false;
  });
  EXPECT_TRUE(runTest(a.get(), b.get(), notify, agree));
  EXPECT_EQ(order, (std::vector<std::string>{"process", "notify"}));
  order.clear();
  // The boxes do overlap, but a process callback that answers false keeps notify from running and
  // makes the whole test answer false.
  EXPECT_FALSE(runTest(a.get(), b.get(), notify, refuse));
  EXPECT_EQ(order, (std::vector<std::string>{"refuse"}));
}

TEST(FlxQuadTreeTest, MovementHullCatchesAFastObject) {
  auto bullet = make<FlxObject>(300, 100, 4, 4);
  // The bullet moved from x = -5 to 300, so its hull covers -5 to 304 and crosses the wall at 150
  // to 160, though neither end position touches it. With last equal to the position, the hull
  // shrinks to 300 to 304 and misses.
  bullet->last->set(-5, 100);
  auto wall = make<FlxObject>(150, 90, 10, 30);
  EXPECT_TRUE(runTest(bullet.get(), wall.get()));
  bullet->last->set(300, 100);
  EXPECT_FALSE(runTest(bullet.get(), wall.get()));
}

TEST(FlxQuadTreeTest, ComparesOnlyPairsThatShareANode) {
  // A cluster in each corner, a wide bar across the middle and a dead member.
  auto group = make<FlxTypedGroup<FlxObject>>();
  std::vector<Ref<FlxObject>> objects;
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {5, 5}, {1200, 650}, {1205, 655}}) {
    objects.push_back(make<FlxObject>(x, y, 10, 10));
    group->add(objects.back());
  }
  auto bar = make<FlxObject>(-10, 0, 1300, 20);
  group->add(bar);
  auto dead = make<FlxObject>(2, 2, 10, 10);
  // It lies right on the first cluster, so it would show up in the pairs if exists were not looked
  // at.
  dead->set_exists(false);
  group->add(dead);

  std::vector<Pair> pairs;
  EXPECT_TRUE(runTest(group.get(), nullptr, recorder(pairs)));
  std::set<Pair> seen;
  // The order within a pair does not matter here, so both sides are sorted by address, and the set
  // drops pairs reported more than once.
  for (auto [a, b] : pairs) seen.insert(a < b ? Pair{a, b} : Pair{b, a});
  auto key = [](const Ref<FlxObject>& a, const Ref<FlxObject>& b) {
    return a.get() < b.get() ? Pair{a.get(), b.get()} : Pair{b.get(), a.get()};
  };
  EXPECT_TRUE(seen.count(key(objects[0], objects[1])));
  EXPECT_TRUE(seen.count(key(objects[2], objects[3])));
  EXPECT_TRUE(seen.count(key(objects[0], bar))) << "the bar spans the nodes of the top cluster";
  EXPECT_FALSE(seen.count(key(objects[2], bar)));
  for (auto [a, b] : seen) EXPECT_TRUE(a != dead.get() && b != dead.get()) << "members that do not exist take no part";

  // With two groups only pairs with one object from each are tested.
  auto left = make<FlxTypedGroup<FlxObject>>();
  auto right = make<FlxTypedGroup<FlxObject>>();
  auto l1 = make<FlxObject>(0, 0, 10, 10), l2 = make<FlxObject>(2, 2, 10, 10);
  auto r1 = make<FlxObject>(4, 4, 10, 10);
  left->add(l1);
  left->add(l2);
  right->add(r1);
  pairs.clear();
  EXPECT_TRUE(runTest(left.get(), right.get(), recorder(pairs)));
  // The exact order counts here: the first object comes from the left group, the second from the
  // right. l1 and l2 overlap as well, but they are on the same side and make no pair.
  EXPECT_EQ(pairs, (std::vector<Pair>{{l1.get(), r1.get()}, {l2.get(), r1.get()}}));
}

TEST(FlxQuadTreeTest, ObjectsStayHeldWhileCallbacksRun) {
  auto group = make<FlxTypedGroup<FlxObject>>();
  group->add(make<FlxObject>(0, 0, 10, 10));
  group->add(make<FlxObject>(5, 5, 10, 10));
  group->add(make<FlxObject>(6, 6, 10, 10));
  int calls = 0;
  // The group holds the only references this test keeps, so removing both objects inside the
  // callback would free them unless the tree holds its own until it is done with them.
  auto dropBoth = Callable::from([&](FlxObject* a, FlxObject* b) {
    calls++;
    group->remove(Ref<FlxObject>(a), true);
    group->remove(Ref<FlxObject>(b), true);
  });
  EXPECT_TRUE(runTest(group.get(), nullptr, dropBoth));
  // Only a lower bound, since the removals may change how many pairs are still reported.
  EXPECT_GE(calls, 1);
}

}  // namespace
