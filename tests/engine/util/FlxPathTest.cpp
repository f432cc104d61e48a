// Paths: traversal modes, headings, node lists and what goes back to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxPath.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::util::FlxPath;
using platform::rt::make;
using platform::rt::Ref;

std::vector<Ref<FlxPoint>> points(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<Ref<FlxPoint>> out;
  for (auto [x, y] : xy) out.push_back(make<FlxPoint>(x, y));
  return out;
}

// A 10 × 10 object whose centre is at (cx, cy), driven by `path`.
Ref<FlxObject> objectAt(double cx, double cy, const Ref<FlxPath>& path) {
  // An object's x and y are its top-left corner, so half the size is taken off. Nodes are matched
  // with the centre, which is why tests add 5 to x before comparing it with a node.
  auto object = make<FlxObject>(cx - 5, cy - 5, 10, 10);
  object->set_path(path);
  return object;
}

TEST(FlxPathTest, ForwardRunsToTheEndAndStops) {
  auto path = make<FlxPath>();
  EXPECT_FALSE(path->active);
  path->start(std::vector<Ref<FlxPoint>>{});
  EXPECT_FALSE(path->active) << "an empty list leaves the path inactive";

  int completions = 0;
  path->onComplete = platform::rt::Callable::from([&](FlxPath*) { completions++; });
  auto object = objectAt(0, 0, path);
  path->start(points({{0, 0}, {100, 0}}), 100);
  object->update(0.1);
  // The object already sits on node 0, so the first update moves on and heads for node 1 at full
  // speed.
  EXPECT_DOUBLE_EQ(object->velocity->x, 100);
  EXPECT_DOUBLE_EQ(object->velocity->y, 0);
  EXPECT_DOUBLE_EQ(path->angle, 90);
  EXPECT_TRUE(object->immovable) << "the path holds its object immovable";
  // 100 pixels at 100 a second take about ten steps of 0.1. The cap of 20 makes a path that never
  // finishes fail the test and not hang it.
  for (int i = 0; i < 20 && !path->finished; ++i) object->update(0.1);
  EXPECT_TRUE(path->finished);
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(object->velocity->x, 0);
  EXPECT_NEAR(object->x + 5, 100, 1e-9) << "snapped onto the last node";
  EXPECT_FALSE(object->immovable) << "the flag comes back at the end";
  // A further update after the end must not report completion again.
  object->update(0.1);
  EXPECT_EQ(completions, 1);
}

TEST(FlxPathTest, ModesVisitNodesInTheirOrder) {
  struct Case {
    int32_t mode;
    std::vector<int32_t> visits;
  };
  // The backward modes begin at node 2, so their first visit is 1. YOYO turns at either end
  // without repeating the end node, the loops wrap between 0 and 2, and BACKWARD stays at 0 once
  // it is there.
  const Case cases[] = {
      {FlxPath::YOYO, {1, 2, 1, 0, 1, 2}},
      {FlxPath::LOOP_FORWARD, {1, 2, 0, 1, 2, 0}},
      {FlxPath::LOOP_BACKWARD, {1, 0, 2, 1, 0, 2}},
      {FlxPath::BACKWARD, {1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto path = make<FlxPath>();
    auto object = objectAt(0, 0, path);
    path->start(points({{0, 0}, {50, 0}, {100, 0}}), 50, c.mode);
    std::vector<int32_t> seen;
    // Each advance snaps the object onto the node it reached.
    for (size_t i = 0; i < c.visits.size(); ++i) {
      // Advancing by hand leaves out speed and distance, so only the choice of the next node is
      // tested.
      path->advancePath();
      seen.push_back(path->nodeIndex);
    }
    EXPECT_EQ(seen, c.visits) << "mode " << c.mode;
  }

  auto single = make<FlxPath>();
  // With one node, stepping back from 0 wraps to the last index, which is 0 again. The index must
  // not leave the list. This path has no object, so the advance is asked for without a snap.
  single->start(points({{0, 0}}), 10, FlxPath::LOOP_BACKWARD);
  single->advancePath(false);
  EXPECT_EQ(single->nodeIndex, 0);
}

TEST(FlxPathTest, HeadingsAndAxes) {
  struct Case {
    double toX, toY, angle;
  };
  // Angles count clockwise from straight up, with y growing downwards: down is 180, left is -90,
  // and down-right is 135.
  for (const Case& c : {Case{0, 100, 180}, Case{0, -100, 0}, Case{-100, 0, -90}, Case{100, 100, 135}}) {
    auto path = make<FlxPath>();
    auto object = objectAt(0, 0, path);
    path->start(points({{0, 0}, {c.toX, c.toY}}), 100, FlxPath::FORWARD, true);
    // A step this short moves the object by about one pixel, so it is still heading for the node
    // when the angle is read.
    object->update(0.01);
    EXPECT_NEAR(path->angle, c.angle, 1e-6) << c.toX << "," << c.toY;
    EXPECT_NEAR(std::hypot(object->velocity->x, object->velocity->y), 100, 0.5);
    EXPECT_DOUBLE_EQ(object->angle, path->angle) << "auto-rotate turns the object";
  }

  auto path = make<FlxPath>();
  auto object = objectAt(500, 500, path);
  // The axis flag is combined with the mode by bits. The speed is stored without its sign, so the
  // velocity of -50 comes from node 1 lying left of the object, at 100 against 500.
  path->start(points({{0, 0}, {100, 80}}), -50, FlxPath::BACKWARD | FlxPath::HORIZONTAL_ONLY);
  EXPECT_DOUBLE_EQ(path->speed, 50);
  EXPECT_EQ(path->nodeIndex, 1) << "backward starts at the last node";
  object->update(0.01);
  EXPECT_DOUBLE_EQ(object->velocity->x, -50);
  EXPECT_DOUBLE_EQ(object->velocity->y, 0);
  EXPECT_DOUBLE_EQ(object->y, 495) << "only x changes";
}

TEST(FlxPathTest, NodeListOperations) {
  auto path = make<FlxPath>();
  EXPECT_EQ(path->head(), nullptr);
  EXPECT_EQ(path->removeAt(0), nullptr);
  path->add(0, 0)->add(1, 1)->add(2, 2);
  path->addAt(9, 9, 10);
  EXPECT_DOUBLE_EQ(path->tail()->x, 9) << "past the end appends";
  path->addAt(7, 7, -1);
  EXPECT_EQ(path->_nodes.size(), 4u) << "a negative index does nothing";
  path->addAt(5, 5, 1);
  EXPECT_DOUBLE_EQ(path->_nodes[1]->x, 5);
  EXPECT_DOUBLE_EQ(path->removeAt(-1)->x, 9) << "-1 removes the last";
  // The list is now 0, 5, 1, 2, so an index past the end takes the last node, 2.
  EXPECT_DOUBLE_EQ(path->removeAt(99)->x, 2);
  Ref<FlxPoint> own = make<FlxPoint>(3, 3);
  path->addPoint(own, true);
  // A point added by reference is the caller's very object, so it can be found again by identity.
  // The second removal finds nothing and gives null.
  EXPECT_EQ(path->remove(own), own);
  EXPECT_EQ(path->remove(own), nullptr);
}

TEST(FlxPathTest, DestroyReturnsOnlyItsOwnPoints) {
  auto path = make<FlxPath>();
  Ref<FlxPoint> mine = make<FlxPoint>(1, 2);
  path->addPoint(mine, true);
  path->add(3, 4);
  // Taken before destroy empties the list, so the flag of the path's own point can still be read
  // afterwards.
  Ref<FlxPoint> taken = path->_nodes[1];
  path->destroy();
  EXPECT_FALSE(mine->_inPool) << "a point handed over by reference stays the caller's";
  EXPECT_TRUE(taken->_inPool);
  EXPECT_TRUE(path->_nodes.empty());
  EXPECT_EQ(path->get_object(), nullptr);
}

TEST(FlxPathTest, ReachedByNameFromItsObject) {
  auto path = platform::rt::Reflection::createInstance("flixel.util.FlxPath");
  ASSERT_TRUE(path);
  auto object = make<FlxObject>(0, 0, 10, 10);
  object->set_path(path);
  auto* typed = dynamic_cast<FlxPath*>(path.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->get_object(), object) << "set_path links the path back";
  typed->add(5, 5)->add(105, 5);
  // Without a node list, start uses the nodes added before. The object's centre is already on the
  // first one, (5, 5).
  typed->start(std::nullopt, 100, FlxPath::FORWARD);
  // Half a second at 100 moves x from 0 to 50, provided the path sets the velocity before the
  // object moves.
  object->update(0.5);
  EXPECT_NEAR(object->x, 50, 1e-9) << "the path's velocity applies in the same frame";
  object->set_path(nullptr);
  EXPECT_EQ(typed->get_object(), nullptr);
}

}  // namespace
