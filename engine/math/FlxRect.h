#pragma once
// The engine's pooled axis-aligned rectangle, with the same get / weak / put
// convention as FlxPoint: a weak rectangle (or point) argument goes back to
// its pool once an operation that consumes it has read it.

#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"

namespace platform::geom {
class Rectangle;
}

namespace flixel::math {

class FlxRect : public flixel::util::IFlxPooled {
  RT_DECLARE_CLASS(FlxRect, flixel::util::IFlxPooled)
 public:
  using RectRef = platform::rt::Ref<FlxRect>;
  using PointRef = platform::rt::Ref<FlxPoint>;

  explicit FlxRect(double x = 0, double y = 0, double width = 0, double height = 0)
      : x(x), y(y), width(width), height(height) {}

  static RectRef get(double x = 0, double y = 0, double width = 0, double height = 0);
  static RectRef weak(double x = 0, double y = 0, double width = 0, double height = 0);
  static platform::rt::Ref<flixel::util::IFlxPool> get_pool();

  void put() override;
  void putWeak() {
    if (_weak) put();
  }
  void destroy() override {}

  // Moving an edge keeps the opposite edge in place.
  double get_left() const { return x; }
  double set_left(double value);
  double get_right() const { return x + width; }
  double set_right(double value);
  double get_top() const { return y; }
  double set_top(double value);
  double get_bottom() const { return y + height; }
  double set_bottom(double value);
  bool get_isEmpty() const { return width == 0 || height == 0; }

  FlxRect* set(double xa = 0, double ya = 0, double widthA = 0, double heightA = 0);
  FlxRect* setPosition(double xa = 0, double ya = 0);
  FlxRect* setSize(double widthA = 0, double heightA = 0);
  FlxRect* offset(double dx = 0, double dy = 0);
  FlxRect* copyFrom(const RectRef& r);
  // Copies into r, then releases r (a weak target is back in its pool).
  RectRef copyTo(const RectRef& r) const;
  FlxRect* copyFromFlash(const platform::geom::Rectangle* r);
  platform::rt::Ref<platform::geom::Rectangle> copyToFlash(
      platform::rt::Ref<platform::geom::Rectangle> r = nullptr) const;
  FlxRect* fromTwoPoints(const PointRef& p1, const PointRef& p2);
  // Every edge included.
  bool containsPoint(const PointRef& p);
  // Strict: rectangles that only share an edge do not overlap.
  bool overlaps(const RectRef& r);
  FlxRect* union_(const RectRef& r);
  FlxRect* unionWithPoint(const PointRef& p);
  // The common area into `result` (a new pooled rectangle when null); with no
  // common area the result is returned as it was.
  RectRef intersection(const RectRef& r, RectRef result = nullptr);
  // Whole numbers through the 32-bit conversion.
  FlxRect* floor();
  FlxRect* ceil();
  FlxRect* round();
  bool equals(const RectRef& r);
  std::string toString() const;

  static platform::rt::Ref<flixel::util::FlxPool<FlxRect>> _pool;

  double x;
  double y;
  double width;
  double height;
  bool _weak = false;
};

}  // namespace flixel::math
