#pragma once
// Moves one object along a list of points at a constant speed by setting its
// velocity every frame: forward, backward, looping or back and forth,
// optionally along one axis only and turning the object to face its heading.
//
// The object drives its path: `FlxObject::update` calls `update` while the
// path is `active`, before the object moves, and `FlxObject::set_path` links
// the two through `object`. Points added by value come from the point pool
// and go back to it on `destroy`; points handed over by reference stay the
// caller's.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"

namespace flixel {
class FlxObject;
}

namespace flixel::util {

class FlxPath : public IFlxDestroyable {
  RT_DECLARE_CLASS(FlxPath, IFlxDestroyable)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  // One traversal mode, optionally or-ed with one axis flag.
  static constexpr int32_t FORWARD = 0x000000;
  static constexpr int32_t BACKWARD = 0x000001;
  static constexpr int32_t LOOP_FORWARD = 0x000010;
  static constexpr int32_t LOOP_BACKWARD = 0x000100;
  static constexpr int32_t YOYO = 0x001000;
  static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
  static constexpr int32_t VERTICAL_ONLY = 0x100000;

  // Scratch position of the object being moved; paths update one at a time.
  static PointRef _point;

  // Keeps a copy of the list; the points themselves are shared.
  explicit FlxPath(std::vector<PointRef> nodes = {});

  FlxPath* start(std::optional<std::vector<PointRef>> nodes = std::nullopt, double speed = 100,
                 int32_t mode = FORWARD, bool autoRotate = false, bool nodesAsReference = false);
  FlxPath* setProperties(double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);
  FlxPath* restart();
  FlxPath* reset();
  FlxPath* setNode(int32_t index);
  FlxPath* cancel();
  FlxPath* onEnd();

  FlxPath* add(double x, double y);
  FlxPath* addAt(double x, double y, int32_t index);
  FlxPath* addPoint(const PointRef& node, bool asReference = false);
  FlxPath* addPointAt(const PointRef& node, int32_t index, bool asReference = false);
  // The removed point becomes the caller's.
  PointRef remove(const PointRef& node);
  PointRef removeAt(int32_t index);
  PointRef head() const;
  PointRef tail() const;

  // Snaps the object to the node reached (unless told not to) and heads for
  // the next one; null when there is no node at the new index.
  PointRef advancePath(bool snap = true);
  void calculateVelocity(const PointRef& node, bool horizontalOnly, bool verticalOnly);
  void update(double elapsed);
  void destroy() override;

  const std::vector<PointRef>& get_nodes() const { return _nodes; }
  std::vector<PointRef> set_nodes(std::vector<PointRef> nodes);
  platform::rt::Ref<flixel::FlxObject> get_object() const { return object.lock(); }
  platform::rt::Ref<flixel::FlxObject> set_object(platform::rt::Ref<flixel::FlxObject> value);

  std::vector<PointRef> _nodes;
  double speed = 0;
  double angle = 0;
  bool autoCenter = true;
  bool active = false;
  platform::rt::Callable onComplete;
  int32_t nodeIndex = 0;
  bool finished = false;
  int32_t _mode = FORWARD;
  int32_t _inc = 1;
  bool _autoRotate = false;
  std::optional<bool> _wasObjectImmovable;
  bool _firstUpdate = false;
  // Not owning: the object holds its path.
  platform::rt::WeakRef<flixel::FlxObject> object;

 private:
  PointRef takePoint(double x, double y);
  bool owns(const flixel::math::FlxPoint* point) const;
  void disown(const flixel::math::FlxPoint* point);
  void insertAt(PointRef point, int32_t index);
  void restoreImmovable();
  void readPosition(flixel::FlxObject* target);

  // The points this path took from the pool, the only ones it gives back.
  std::vector<const flixel::math::FlxPoint*> _ownPoints;
};

}  // namespace flixel::util
