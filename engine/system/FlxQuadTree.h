#pragma once
// The broad phase of the engine's overlap and collision tests. A root node
// covering the world bounds is recycled for one test, one or two objects or
// groups are loaded into it, `execute` runs the test and `destroy` parks the
// whole tree again. Each object is sorted into the smallest quadrants that
// contain it, down to a minimum node size derived from the world size and
// `divisions`; only objects that share a node are compared, and only pairs
// whose movement hulls overlap go to the processing callback and, when it
// agrees, the notification callback.
//
// Tree nodes and list nodes are recycled through static caches, so a test
// allocates nothing once the caches are warm. One test runs at a time (the
// working state is static); a callback must not start another test.

#include <cstdint>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxLinkedList.h"
#include "platform/runtime/Callable.h"

namespace flixel {
class FlxObject;
}

namespace flixel::system {

class FlxQuadTree : public flixel::math::FlxRect {
  RT_DECLARE_CLASS(FlxQuadTree, flixel::math::FlxRect)
 public:
  static constexpr int32_t A_LIST = 0;
  static constexpr int32_t B_LIST = 1;
  // Division count of the current test, set by the caller.
  static int32_t divisions;

  FlxQuadTree(double x = 0, double y = 0, double width = 0, double height = 0)
      : flixel::math::FlxRect(x, y, width, height) {}

  // A node covering the rectangle, from the node cache when one is parked.
  // With a parent it starts with copies of the parent's lists.
  static platform::rt::Ref<FlxQuadTree> recycle(double x, double y, double width, double height,
                                                FlxQuadTree* parent = nullptr);
  static void clearCache();
  void reset(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
  // Objects that do not exist or cannot collide are left out; groups are walked.
  void load(flixel::FlxBasic* objectOrGroup1, flixel::FlxBasic* objectOrGroup2 = nullptr,
            platform::rt::Callable notifyCallback = nullptr, platform::rt::Callable processCallback = nullptr);
  void add(flixel::FlxBasic* objectOrGroup, int32_t list);
  // Whether any pair counted.
  bool execute();
  // Parks this node, its children and all their list nodes.
  void destroy() override;

  bool exists = false;
  bool _canSubdivide = false;
  platform::rt::Ref<FlxLinkedList> _headA;
  platform::rt::Ref<FlxLinkedList> _tailA;
  platform::rt::Ref<FlxLinkedList> _headB;
  platform::rt::Ref<FlxLinkedList> _tailB;
  platform::rt::Ref<FlxQuadTree> _northWestTree;
  platform::rt::Ref<FlxQuadTree> _northEastTree;
  platform::rt::Ref<FlxQuadTree> _southEastTree;
  platform::rt::Ref<FlxQuadTree> _southWestTree;
  double _leftEdge = 0;
  double _rightEdge = 0;
  double _topEdge = 0;
  double _bottomEdge = 0;
  double _halfWidth = 0;
  double _halfHeight = 0;
  double _midpointX = 0;
  double _midpointY = 0;
  platform::rt::Ref<FlxQuadTree> next;

  static int32_t _min;
  static int32_t _list;
  static bool _useBothLists;
  static platform::rt::Ref<flixel::FlxObject> _object;
  static double _objectLeftEdge;
  static double _objectTopEdge;
  static double _objectRightEdge;
  static double _objectBottomEdge;
  static platform::rt::Callable _processingCallback;
  static platform::rt::Callable _notifyCallback;
  static platform::rt::Ref<FlxLinkedList> _iterator;
  static double _objectHullX;
  static double _objectHullY;
  static double _objectHullWidth;
  static double _objectHullHeight;
  static double _checkObjectHullX;
  static double _checkObjectHullY;
  static double _checkObjectHullWidth;
  static double _checkObjectHullHeight;
  static platform::rt::Ref<FlxQuadTree> _cachedTreesHead;
  static int32_t _NUM_CACHED_QUAD_TREES;

 private:
  void placeObject(flixel::FlxObject* object);
  void addObject();
  void addToList();
  bool overlapNode();
  platform::rt::Ref<FlxQuadTree>& childAt(int32_t quadrant);
  void addToChild(int32_t quadrant);
  static void append(platform::rt::Ref<FlxLinkedList>& tail, const platform::rt::Ref<flixel::FlxObject>& object);
  static void copyList(const platform::rt::Ref<FlxLinkedList>& from, platform::rt::Ref<FlxLinkedList>& tail);
};

}  // namespace flixel::system
