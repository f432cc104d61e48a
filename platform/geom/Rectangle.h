#pragma once
// The display kit's axis-aligned rectangle: position and size, with derived
// edges. Bitmap operations clip with it.

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {

class Point;

class Rectangle : public platform::rt::Object {
  RT_DECLARE_CLASS(Rectangle, platform::rt::Object)
 public:
  explicit Rectangle(double x = 0, double y = 0, double width = 0, double height = 0)
      : x(x), y(y), width(width), height(height) {}
  Rectangle(const Rectangle&) = default;
  Rectangle& operator=(const Rectangle&) = default;

  double get_left() const { return x; }
  double get_right() const { return x + width; }
  double get_top() const { return y; }
  double get_bottom() const { return y + height; }
  // The edge moves, the opposite edge stays.
  double set_left(double v) {
    width -= v - x;
    x = v;
    return v;
  }
  double set_right(double v) {
    width = v - x;
    return v;
  }
  double set_top(double v) {
    height -= v - y;
    y = v;
    return v;
  }
  double set_bottom(double v) {
    height = v - y;
    return v;
  }

  void setTo(double xa, double ya, double widthA, double heightA) {
    x = xa;
    y = ya;
    width = widthA;
    height = heightA;
  }
  void copyFrom(const Rectangle* r) { setTo(r->x, r->y, r->width, r->height); }
  platform::rt::Ref<Rectangle> clone() const { return platform::rt::make<Rectangle>(x, y, width, height); }
  void setEmpty() { setTo(0, 0, 0, 0); }
  // No area: a width or height of zero or less.
  bool isEmpty() const { return !(width > 0) || !(height > 0); }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  // Left and top edges inside, right and bottom edges outside.
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool equals(const Rectangle* r) const {
    return r && r->x == x && r->y == y && r->width == width && r->height == height;
  }

  // The common area, or an empty rectangle at (0, 0) when there is none.
  platform::rt::Ref<Rectangle> intersection(const Rectangle* r) const;
  bool intersects(const Rectangle* r) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  platform::rt::Ref<Rectangle> union_(const Rectangle* r) const;

  double x;
  double y;
  double width;
  double height;
};

}  // namespace platform::geom
