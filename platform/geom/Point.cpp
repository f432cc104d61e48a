/*
 * Computes a point's distance from the origin and registers the point type for reflection, where
 * the length is derived on each read and has no setter: (3, 4) reads as 5.
 */
#include "platform/geom/Point.h"

#include <cmath>

#include "platform/runtime/ClassBuilder.h"

namespace platform::geom {

double Point::get_length() const { return std::sqrt(x * x + y * y); }

}  // namespace platform::geom

RT_REFLECT(platform::geom::Point, "openfl.geom.Point") {
  c.constructor<double, double>({0.0, 0.0});
  c.field("x", &Point::x);
  c.field("y", &Point::y);
  c.property("length", &Point::get_length);
  c.method("setTo", &Point::setTo);
  c.method("copyFrom", &Point::copyFrom);
  c.method("clone", &Point::clone);
  c.method("offset", &Point::offset);
  c.method("equals", &Point::equals);
}
