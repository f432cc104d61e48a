#pragma once
// The engine's pooled two-dimensional value. Take one with `get`, give it back
// with `put`; a point taken with `weak` goes back by itself the first time an
// operation that consumes point arguments reads it.
//
// `x` and `y` are readable fields; every write goes through the virtual
// `set_x` / `set_y` (directly or through `set`) so that a subclass sees each
// change. A point must not be used after it went back to the pool.

#include <string>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {
class Matrix;
class Point;
}  // namespace platform::geom

namespace flixel::math {

class FlxRect;
class FlxVector;

class FlxPoint : public flixel::util::IFlxPooled {
  RT_DECLARE_CLASS(FlxPoint, flixel::util::IFlxPooled)
 public:
  using PointRef = platform::rt::Ref<FlxPoint>;

  // Made this way a point is outside the pool; `put` adds it. Subclasses see
  // no setter call from here (the stored values are the same either way).
  explicit FlxPoint(double x = 0, double y = 0) : x(x), y(y) {}

  static PointRef get(double x = 0, double y = 0);
  static PointRef weak(double x = 0, double y = 0);
  static platform::rt::Ref<flixel::util::IFlxPool> get_pool();

  void put() override;
  void putWeak() {
    if (_weak) put();
  }
  void destroy() override {}

  virtual FlxPoint* set(double xa = 0, double ya = 0);
  double get_x() const { return x; }
  double get_y() const { return y; }
  virtual double set_x(double value) { return x = value; }
  virtual double set_y(double value) { return y = value; }

  FlxPoint* add(double dx = 0, double dy = 0);
  FlxPoint* addPoint(const PointRef& q);
  FlxPoint* addPointWeak(const PointRef& q);
  FlxPoint* subtract(double dx = 0, double dy = 0);
  FlxPoint* subtractPoint(const PointRef& q);
  FlxPoint* subtractPointWeak(const PointRef& q);
  FlxPoint* scale(double k);
  FlxPoint* copyFrom(const PointRef& q);
  // Into q, or into a new pooled point when q is null; q is not released.
  PointRef copyTo(PointRef q = nullptr) const;
  FlxPoint* copyFromFlash(const platform::geom::Point* point);
  platform::rt::Ref<platform::geom::Point> copyToFlash(platform::rt::Ref<platform::geom::Point> point = nullptr) const;
  platform::geom::Point* addToFlash(platform::geom::Point* point) const;
  platform::geom::Point* subtractFromFlash(platform::geom::Point* point) const;

  // Whole numbers through the 32-bit conversion.
  FlxPoint* floor();
  FlxPoint* ceil();
  FlxPoint* round();

  // Every edge included.
  bool inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const;
  bool inRect(const platform::rt::Ref<FlxRect>& r) const;

  double distanceTo(const PointRef& q);
  // Degrees from this point to q: 0 up (smaller y), growing clockwise, in
  // (-180, 180]; a fast approximation exact on the axes and diagonals.
  double angleBetween(const PointRef& q);
  // Turns about the pivot by `angle` degrees with the fast sine and cosine.
  FlxPoint* rotate(const PointRef& pivot, double angle);
  FlxPoint* transform(const platform::geom::Matrix* m);
  // Both coordinates within 0.0000001.
  bool equals(const PointRef& q);

  // A new pooled point with these coordinates, seen as a vector.
  FlxVector toVector() const;
  std::string toString() const;

  static platform::rt::Ref<flixel::util::FlxPool<FlxPoint>> _pool;

  double x;
  double y;
  bool _weak = false;
};

}  // namespace flixel::math
