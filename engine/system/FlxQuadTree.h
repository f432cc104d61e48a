#pragma once
// The broad phase of the engine's overlap and collision tests: one or two
// objects or groups are loaded, then every pair (within the one list, or one
// from each list) whose movement hulls overlap goes through the processing
// callback and, when it counts, the notification callback.
//
// This node does not subdivide yet, so every pair is compared once; the lists
// are reused from test to test, so a test allocates nothing once warm.

#include <cstdint>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxRect.h"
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

  // A cleared node covering the rectangle; reused from the node cache when one is parked.
  static platform::rt::Ref<FlxQuadTree> recycle(double x, double y, double width, double height,
                                                FlxQuadTree* parent = nullptr);
  void reset(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
  // Objects that do not exist or cannot collide are left out; groups are walked.
  void load(flixel::FlxBasic* objectOrGroup1, flixel::FlxBasic* objectOrGroup2 = nullptr,
            platform::rt::Callable notifyCallback = nullptr, platform::rt::Callable processCallback = nullptr);
  void add(flixel::FlxBasic* objectOrGroup, int32_t list);
  // Whether any pair counted.
  bool execute();
  // Parks the node in the cache.
  void destroy() override;

  bool exists = false;

 private:
  bool overlapPair(const platform::rt::Ref<flixel::FlxObject>& object,
                   const platform::rt::Ref<flixel::FlxObject>& other);

  // Held, so a callback that drops an object from its group cannot free it mid-test.
  std::vector<platform::rt::Ref<flixel::FlxObject>> _listA;
  std::vector<platform::rt::Ref<flixel::FlxObject>> _listB;
  bool _useBothLists = false;
  platform::rt::Callable _notifyCallback;
  platform::rt::Callable _processingCallback;

  static std::vector<platform::rt::Ref<FlxQuadTree>> _cachedTrees;
};

}  // namespace flixel::system
