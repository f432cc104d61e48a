/*
 * Holds a coordinate pair that is changed in place by its setters and copied as a new object by
 * clone. The methods taking another point borrow it only for the call.
 */
#pragma once
// The display kit's two-dimensional point: a plain pair of coordinates.

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {

class Point : public platform::rt::Object {
  RT_DECLARE_CLASS(Point, platform::rt::Object)
 public:
  explicit Point(double x = 0, double y = 0) : x(x), y(y) {}
  Point(const Point&) = default;
  Point& operator=(const Point&) = default;

  void setTo(double xa, double ya) {
    x = xa;
    y = ya;
  }
  // `p` must not be null, unlike in equals, which answers false for null.
  void copyFrom(const Point* p) { setTo(p->x, p->y); }
  platform::rt::Ref<Point> clone() const { return platform::rt::make<Point>(x, y); }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  bool equals(const Point* p) const { return p && p->x == x && p->y == y; }
  double get_length() const;

  double x;
  double y;
};

}  // namespace platform::geom
