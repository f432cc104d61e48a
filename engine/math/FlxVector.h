#pragma once
// Vector algebra over the pooled point: a FlxVector is a view of a FlxPoint,
// not an object of its own. Vectors share the point pool and are taken, made
// weak and put exactly like points; coordinates are read directly and written
// through the point's setters, so a callback point sees every write.
//
// A vector argument that is weak goes back to the pool once read, except in
// the `...Weak` forms. Operations returning a new vector take a pooled one
// unless a `given` vector is passed. The scratch vectors make
// dotProdWithNormalizing, ratio, the intersections and bounceWithFriction
// non-reentrant.

#include <cmath>
#include <cstdint>

#include "engine/math/FlxPoint.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflect.h"

namespace flixel::math {

class FlxVector {
 public:
  using PointRef = platform::rt::Ref<FlxPoint>;

  static constexpr double EPSILON = 0.0000001;
  static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

  FlxVector() = default;
  FlxVector(PointRef point) : _point(std::move(point)) {}
  FlxVector(FlxPoint* point) : _point(point) {}

  // A new point outside the pool.
  static FlxVector create(double x = 0, double y = 0) { return FlxVector(platform::rt::make<FlxPoint>(x, y)); }
  static FlxVector get(double x = 0, double y = 0) { return FlxVector(FlxPoint::get(x, y)); }
  static FlxVector weak(double x = 0, double y = 0) { return FlxVector(FlxPoint::weak(x, y)); }
  static platform::rt::Ref<flixel::util::IFlxPool> get_pool() { return FlxPoint::get_pool(); }

  FlxPoint* point() const { return _point.get(); }
  FlxPoint* operator->() const { return _point.get(); }
  operator const PointRef&() const { return _point; }
  explicit operator bool() const { return static_cast<bool>(_point); }
  void put() const { _point->put(); }
  void putWeak() const { _point->putWeak(); }

  double get_x() const { return _point->x; }
  double get_y() const { return _point->y; }
  double set_x(double value) const { return _point->set_x(value); }
  double set_y(double value) const { return _point->set_y(value); }
  double get_length() const { return std::sqrt(get_lengthSquared()); }
  // Rewrites x and y from the angle; a zero vector stays as it is.
  double set_length(double l) const;
  double get_lengthSquared() const { return x() * x() + y() * y(); }
  double get_radians() const { return isZero() ? 0 : std::atan2(y(), x()); }
  double set_radians(double r) const;
  double get_degrees() const;
  double set_degrees(double d) const;
  // The unit vector's components; 0 for a zero vector.
  double get_dx() const { return isZero() ? 0 : x() / get_length(); }
  double get_dy() const { return isZero() ? 0 : y() / get_length(); }
  // Right normal (-y, x) and left normal (y, -x).
  double get_rx() const { return -y(); }
  double get_ry() const { return x(); }
  double get_lx() const { return y(); }
  double get_ly() const { return -x(); }

  // Change this vector and return it.
  FlxVector set(double xa = 0, double ya = 0) const;
  FlxVector add(double xa = 0, double ya = 0) const;
  FlxVector subtract(double xa = 0, double ya = 0) const;
  FlxVector addPoint(const PointRef& p) const;
  FlxVector subtractPoint(const PointRef& p) const;
  FlxVector scale(double k) const;
  FlxVector copyFrom(const PointRef& v) const;
  FlxVector copyFromFlash(const platform::geom::Point* p) const;
  FlxVector zero() const;
  FlxVector negate() const;
  // Scales by 1 / length; a zero vector is unchanged.
  FlxVector normalize() const;
  FlxVector truncate(double max) const;
  FlxVector floor() const;
  FlxVector ceil() const;
  FlxVector round() const;
  // The point's fast rotation about a pivot, in degrees.
  FlxVector rotate(const PointRef& pivot, double angle) const;
  FlxVector rotateByRadians(double r) const;
  FlxVector rotateByDegrees(double d) const;
  FlxVector rotateWithTrig(double sin, double cos) const;
  FlxVector setPolarRadians(double length, double r) const;
  FlxVector setPolarDegrees(double length, double d) const;
  FlxVector transform(const platform::geom::Matrix* matrix) const;
  FlxVector bounce(const PointRef& normal, double coefficient = 1) const;
  // The part along the (unit) normal reverses, scaled by coefficient; the
  // part along the surface is scaled by friction.
  FlxVector bounceWithFriction(const PointRef& normal, double coefficient = 1, double friction = 0) const;

  // Into `given`, or a new pooled vector.
  FlxVector clone(PointRef given = nullptr) const;
  FlxVector scaleNew(double k) const;
  FlxVector addNew(const PointRef& v) const;
  FlxVector subtractNew(const PointRef& v) const;
  FlxVector negateNew() const;
  FlxVector rightNormal(PointRef given = nullptr) const;
  FlxVector leftNormal(PointRef given = nullptr) const;
  FlxVector projectTo(const PointRef& v, PointRef given = nullptr) const;
  FlxVector projectToNormalized(const PointRef& v, PointRef given = nullptr) const;
  FlxVector projectToNormalizedWeak(const PointRef& v, PointRef given = nullptr) const;
  // Where the line through b along bVector crosses the line through a along
  // this vector; (NaN, NaN) for parallel lines.
  FlxVector findIntersection(const PointRef& a, const PointRef& b, const PointRef& bVector,
                             PointRef given = nullptr) const;
  // The same, but only within both segments (start excluded, end included).
  FlxVector findIntersectionInBounds(const PointRef& a, const PointRef& b, const PointRef& bVector,
                                     PointRef given = nullptr) const;

  bool isZero() const { return std::fabs(x()) < EPSILON && std::fabs(y()) < EPSILON; }
  bool isNormalized() const { return std::fabs(get_lengthSquared() - 1) < EPSILON_SQUARED; }
  bool isValid() const { return std::isfinite(x()) && std::isfinite(y()); }
  double dotProduct(const PointRef& v) const;
  double dotProductWeak(const PointRef& v) const { return x() * v->x + y() * v->y; }
  double dotProdWithNormalizing(const PointRef& v) const;
  bool isPerpendicular(const PointRef& v) const;
  double crossProductLength(const PointRef& v) const;
  double crossProductLengthWeak(const PointRef& v) const { return x() * v->y - y() * v->x; }
  bool isParallel(const PointRef& v) const;
  bool isParallelWeak(const PointRef& v) const { return std::fabs(crossProductLengthWeak(v)) < EPSILON_SQUARED; }
  double perpProduct(const PointRef& v) const;
  double perpProductWeak(const PointRef& v) const { return y() * v->x - x() * v->y; }
  // Where the line through b along v crosses the line through a along this
  // vector, as a multiple of this vector from a; NaN when parallel or degenerate.
  double ratio(const PointRef& a, const PointRef& b, const PointRef& v) const;
  double ratioWeak(const PointRef& a, const PointRef& b, const PointRef& v) const;
  double radiansBetween(const PointRef& v) const;
  double degreesBetween(const PointRef& v) const;
  double dist(const PointRef& v) const;
  double distSquared(const PointRef& v) const;
  // Which side of the line from this point to a the point b lies on: 1, -1
  // or 0 on the line.
  int32_t sign(const PointRef& a, const PointRef& b) const;

  std::string toString() const { return _point->toString(); }

  // Scratch vectors made at start-up, outside the pool.
  static PointRef _vector1;
  static PointRef _vector2;
  static PointRef _vector3;

  // The class record: every operation as a static taking the point first.
  class Reflected : public platform::rt::Object {
    RT_DECLARE_CLASS(Reflected, platform::rt::Object)
  };

 private:
  double x() const { return _point->x; }
  double y() const { return _point->y; }
  FlxVector target(PointRef given) const { return given ? FlxVector(std::move(given)) : get(); }

  PointRef _point;
};

}  // namespace flixel::math

// Vectors travel by name as their points.
template <>
struct platform::rt::Conv<flixel::math::FlxVector> {
  static Value to(const flixel::math::FlxVector& v) { return Value(static_cast<const Ref<flixel::math::FlxPoint>&>(v)); }
  static flixel::math::FlxVector from(const Value& v) { return flixel::math::FlxVector(v.as<flixel::math::FlxPoint>()); }
};
