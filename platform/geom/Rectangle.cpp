/*
 * Computes the overlap and the union of two rectangles by turning position and size into edges,
 * choosing the inner or outer edges, and turning those back into a size. Results are new
 * rectangles, so neither operand changes, and the argument must not be null.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace platform::geom {

using platform::rt::make;
using platform::rt::Ref;

Ref<Rectangle> Rectangle::intersection(const Rectangle* r) const {
  double x0 = std::max(x, r->x), x1 = std::min(x + width, r->x + r->width);
  double y0 = std::max(y, r->y), y1 = std::min(y + height, r->y + r->height);
  // Rectangles that only touch share no area and count as apart. The negated tests also send a NaN
  // edge here. For x spans 0..10 and 5..20 the overlap starts at 5 with width 5.
  if (!(x1 > x0) || !(y1 > y0)) return make<Rectangle>();
  return make<Rectangle>(x0, y0, x1 - x0, y1 - y0);
}

bool Rectangle::intersects(const Rectangle* r) const {
  double x0 = std::max(x, r->x), x1 = std::min(x + width, r->x + r->width);
  double y0 = std::max(y, r->y), y1 = std::min(y + height, r->y + r->height);
  // The same test as in intersection, without allocating a result.
  return x1 > x0 && y1 > y0;
}

Ref<Rectangle> Rectangle::union_(const Rectangle* r) const {
  // An empty operand is left out so that its position cannot stretch the result. The other is
  // cloned, so the caller may change what it gets; with both empty the result is a copy of `r`.
  if (isEmpty()) return r->clone();
  if (r->isEmpty()) return clone();
  // (0, 0, 10, 10) with (20, 5, 10, 10) gives (0, 0, 30, 15), the gap included.
  double x0 = std::min(x, r->x), y0 = std::min(y, r->y);
  double x1 = std::max(x + width, r->x + r->width), y1 = std::max(y + height, r->y + r->height);
  return make<Rectangle>(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace platform::geom

RT_REFLECT(platform::geom::Rectangle, "openfl.geom.Rectangle") {
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});
  c.field("x", &Rectangle::x);
  c.field("y", &Rectangle::y);
  c.field("width", &Rectangle::width);
  c.field("height", &Rectangle::height);
  c.property("left", &Rectangle::get_left, &Rectangle::set_left);
  c.property("right", &Rectangle::get_right, &Rectangle::set_right);
  c.property("top", &Rectangle::get_top, &Rectangle::set_top);
  c.property("bottom", &Rectangle::get_bottom, &Rectangle::set_bottom);
  c.method("setTo", &Rectangle::setTo);
  c.method("copyFrom", &Rectangle::copyFrom);
  c.method("clone", &Rectangle::clone);
  c.method("setEmpty", &Rectangle::setEmpty);
  c.method("isEmpty", &Rectangle::isEmpty);
  c.method("offset", &Rectangle::offset);
  c.method("contains", &Rectangle::contains);
  c.method("equals", &Rectangle::equals);
  c.method("intersection", &Rectangle::intersection);
  c.method("intersects", &Rectangle::intersects);
  // `union` is a C++ keyword, hence the underscore on the method; scripts see the plain name.
  c.method("union", &Rectangle::union_);
}
