/*
 * Does the arithmetic for a vector whose coordinates live in a referenced point, then publishes
 * the operations to reflection as static functions. Changing operations write into that point and
 * return a copy of the view, so chained calls keep working on one point; the `New` forms clone
 * first and change the clone. Operations that release a weak argument finish reading it first. The
 * line-crossing operations rest on ratioWeak, which shares scratch points with
 * dotProdWithNormalizing and bounceWithFriction, so the start-up block at the end must run before
 * any of these.
 */
#include "engine/math/FlxVector.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::math {

using platform::rt::Ref;

namespace {
// Marks "no crossing". NaN compares unequal even to itself, so test for it with std::isnan or
// isValid, not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kToDeg = 180 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180;
}  // namespace

// ratioWeak and dotProdWithNormalizing overwrite _vector1; bounceWithFriction overwrites all
// three. A value left here does not survive those calls.
FlxVector::PointRef FlxVector::_vector1;
FlxVector::PointRef FlxVector::_vector2;
FlxVector::PointRef FlxVector::_vector3;

// Keeps the direction and replaces the length: (3, 4) set to 10 becomes about (6, 8). A negative l
// points the vector the other way. The return value is l even when a zero vector was left alone.
double FlxVector::set_length(double l) const {
  if (!isZero()) {
    // The angle must be taken before set_x, since it depends on both old coordinates.
    double a = get_radians();
    set_x(std::cos(a) * l);
    set_y(std::sin(a) * l);
  }
  return l;
}

double FlxVector::set_radians(double r) const {
  // Read first: after set_x the length would mix the new x with the old y.
  double len = get_length();
  set_x(std::cos(r) * len);
  set_y(std::sin(r) * len);
  return r;
}

double FlxVector::get_degrees() const { return kToDeg * get_radians(); }

double FlxVector::set_degrees(double d) const {
  double len = get_length();
  double r = kToRad * d;
  set_x(std::cos(r) * len);
  set_y(std::sin(r) * len);
  return d;
}

// const covers the view, not the point: the reference stays the same while the coordinates behind
// it change, for every other holder of that point too.
FlxVector FlxVector::set(double xa, double ya) const {
  _point->set(xa, ya);
  return *this;
}

FlxVector FlxVector::add(double xa, double ya) const {
  set_x(xa + x());
  set_y(ya + y());
  return *this;
}

FlxVector FlxVector::subtract(double xa, double ya) const {
  set_x(x() - xa);
  set_y(y() - ya);
  return *this;
}

FlxVector FlxVector::addPoint(const PointRef& p) const {
  _point->addPoint(p);
  return *this;
}

FlxVector FlxVector::subtractPoint(const PointRef& p) const {
  _point->subtractPoint(p);
  return *this;
}

FlxVector FlxVector::scale(double k) const {
  set_x(k * x());
  set_y(k * y());
  return *this;
}

FlxVector FlxVector::copyFrom(const PointRef& v) const {
  set_x(v->x);
  set_y(v->y);
  // Released last, because a point back in the pool can be handed out again with other
  // coordinates.
  v->putWeak();
  return *this;
}

FlxVector FlxVector::copyFromFlash(const platform::geom::Point* p) const {
  set_x(p->x);
  set_y(p->y);
  return *this;
}

FlxVector FlxVector::zero() const {
  set_y(0);
  set_x(0);
  return *this;
}

FlxVector FlxVector::negate() const {
  set_x(x() * -1);
  set_y(y() * -1);
  return *this;
}

// (3, 4) has length 5, so it is scaled by 0.2 to about (0.6, 0.8). The isZero test keeps the
// division away from a zero length.
FlxVector FlxVector::normalize() const {
  if (!isZero()) scale(1 / get_length());
  return *this;
}

// Caps the length at max: (3, 4) with max 2.5 becomes about (1.5, 2), while max 10 keeps length 5.
// Even then x and y are rewritten through the angle, so they can shift by rounding and the setters
// still run.
FlxVector FlxVector::truncate(double max) const {
  set_length(std::min(max, get_length()));
  return *this;
}

FlxVector FlxVector::floor() const {
  _point->floor();
  return *this;
}

FlxVector FlxVector::ceil() const {
  _point->ceil();
  return *this;
}

FlxVector FlxVector::round() const {
  _point->round();
  return *this;
}

FlxVector FlxVector::rotate(const PointRef& pivot, double angle) const {
  _point->rotate(pivot, angle);
  return *this;
}

FlxVector FlxVector::rotateByRadians(double r) const {
  double s = std::sin(r), c = std::cos(r);
  // set_x below replaces x, but the new y still needs the old one. For (1, 0) and a quarter turn,
  // y becomes 1 * 1 + 0 * 0 = 1.
  double oldX = x();
  set_x(oldX * c - s * y());
  set_y(oldX * s + c * y());
  return *this;
}

FlxVector FlxVector::rotateByDegrees(double d) const { return rotateByRadians(kToRad * d); }

// The same rotation with sine and cosine supplied, so a caller turning several vectors by one
// angle computes them once. The pair must belong to one angle, or the length changes as well.
FlxVector FlxVector::rotateWithTrig(double sin, double cos) const {
  double oldX = x();
  set_x(cos * oldX - sin * y());
  set_y(cos * y() + sin * oldX);
  return *this;
}

// Doesn't read the old coordinates, so unlike set_length it also gives a direction to a zero
// vector.
FlxVector FlxVector::setPolarRadians(double length, double r) const {
  set_x(std::cos(r) * length);
  set_y(std::sin(r) * length);
  return *this;
}

FlxVector FlxVector::setPolarDegrees(double length, double d) const { return setPolarRadians(length, kToRad * d); }

FlxVector FlxVector::transform(const platform::geom::Matrix* m) const {
  // Both arguments are computed before set runs, so the new x cannot leak into the formula for y.
  _point->set(x() * m->a + y() * m->c + m->tx, x() * m->b + y() * m->d + m->ty);
  return *this;
}

// Subtracts the part along the normal once to cancel it and `coefficient` times more to push back.
// The normal must have unit length. With (3, -4), normal (0, 1) and coefficient 1, d is -8 and the
// result is (3, 4); coefficient 0 gives (3, 0), a slide along the surface.
FlxVector FlxVector::bounce(const PointRef& normal, double coefficient) const {
  double d = (x() * normal->x + y() * normal->y) * (coefficient + 1);
  set_x(x() - normal->x * d);
  set_y(y() - d * normal->y);
  normal->putWeak();
  return *this;
}

// Splits the vector into a surface part (v1) and a normal part (v2), then recombines them. With
// (3, -4), normal (0, 1), coefficient 1 and friction 0.5, v1 is (3, 0), v2 is (0, -4) and the
// result is (1.5, 4). Friction 1 keeps the whole surface part; the default 0 drops it.
FlxVector FlxVector::bounceWithFriction(const PointRef& normal, double coefficient, double friction) const {
  FlxPoint& v1 = *_vector1;
  FlxPoint& v2 = *_vector2;
  FlxPoint& v3 = *_vector3;
  // The surface direction: the normal turned by a quarter turn. The normal must not be one of the
  // scratch points, which are overwritten while it is still being read.
  v3.set(-normal->y, normal->x);
  double d1 = x() * v3.x + y() * v3.y;
  v1.set(v3.x * d1, v3.y * d1);
  double d2 = x() * normal->x + y() * normal->y;
  v2.set(normal->x * d2, normal->y * d2);
  set_x(-v2.x * coefficient + friction * v1.x);
  set_y(v1.y * friction + (-v2.y) * coefficient);
  normal->putWeak();
  return *this;
}

FlxVector FlxVector::clone(PointRef given) const { return target(std::move(given)).set(x(), y()); }

FlxVector FlxVector::scaleNew(double k) const { return clone().scale(k); }

FlxVector FlxVector::addNew(const PointRef& v) const { return clone().addPoint(v); }

FlxVector FlxVector::subtractNew(const PointRef& v) const { return clone().subtractPoint(v); }

FlxVector FlxVector::negateNew() const { return clone().negate(); }

// Both components are read before set writes, so `given` may be this vector's own point.
FlxVector FlxVector::rightNormal(PointRef given) const { return target(std::move(given)).set(-y(), x()); }

FlxVector FlxVector::leftNormal(PointRef given) const { return target(std::move(given)).set(y(), -x()); }

// Dividing by the squared length lets v have any length but zero: (3, 4) onto (2, 0) gives dp 6
// and lenSq 4, hence (3, 0). A zero v gives 0 / 0, so both components are NaN.
FlxVector FlxVector::projectTo(const PointRef& v, PointRef given) const {
  double dp = x() * v->x + y() * v->y;
  double lenSq = v->x * v->x + v->y * v->y;
  FlxVector result = target(std::move(given)).set(v->x * dp / lenSq, v->y * dp / lenSq);
  v->putWeak();
  return result;
}

FlxVector FlxVector::projectToNormalized(const PointRef& v, PointRef given) const {
  FlxVector result = projectToNormalizedWeak(v, std::move(given));
  v->putWeak();
  return result;
}

// Skips the division of projectTo, so the result is right for a unit-length v only.
FlxVector FlxVector::projectToNormalizedWeak(const PointRef& v, PointRef given) const {
  double dp = dotProductWeak(v);
  return target(std::move(given)).set(v->x * dp, v->y * dp);
}

// With this vector (4, 0), a (0, 0), b (2, -1) and bVector (0, 2), t is 0.5 and the crossing is
// (2, 0). t is not limited, so the crossing may lie beyond either segment.
FlxVector FlxVector::findIntersection(const PointRef& a, const PointRef& b, const PointRef& bVector,
                                      PointRef given) const {
  double t = ratioWeak(a, b, bVector);
  FlxVector result = target(std::move(given));
  if (std::isnan(t)) result.set(kNaN, kNaN);
  else result.set(x() * t + a->x, y() * t + a->y);
  a->putWeak();
  b->putWeak();
  bVector->putWeak();
  return result;
}

FlxVector FlxVector::findIntersectionInBounds(const PointRef& a, const PointRef& b, const PointRef& bVector,
                                              PointRef given) const {
  FlxVector result = target(std::move(given));
  double t1 = ratioWeak(a, b, bVector);
  // The same question with the two lines swapped, giving the position along bVector from b. It
  // reuses _vector1, which is fine as t1 is already a plain number.
  double t2 = FlxVector(bVector).ratioWeak(b, a, _point);
  if (!std::isnan(t1) && !std::isnan(t2) && t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1)
    result.set(x() * t1 + a->x, y() * t1 + a->y);
  else
    result.set(kNaN, kNaN);
  a->putWeak();
  b->putWeak();
  bVector->putWeak();
  return result;
}

double FlxVector::dotProduct(const PointRef& v) const {
  double result = dotProductWeak(v);
  v->putWeak();
  return result;
}

double FlxVector::dotProdWithNormalizing(const PointRef& v) const {
  // Normalizing happens in the scratch point, so v keeps its length. copyFrom has already released
  // a weak v, so it must not be read after this. This vector must not itself be a view of
  // _vector1.
  FlxVector normalized = FlxVector(_vector1).copyFrom(v).normalize();
  return dotProductWeak(normalized);
}

// The tolerance is absolute, not an angle, so long vectors must be closer to a right angle than
// short ones to pass. dotProduct releases a weak v.
bool FlxVector::isPerpendicular(const PointRef& v) const {
  return std::fabs(dotProduct(v)) < EPSILON_SQUARED;
}

double FlxVector::crossProductLength(const PointRef& v) const {
  double result = crossProductLengthWeak(v);
  v->putWeak();
  return result;
}

bool FlxVector::isParallel(const PointRef& v) const {
  bool result = isParallelWeak(v);
  v->putWeak();
  return result;
}

double FlxVector::perpProduct(const PointRef& v) const {
  double result = perpProductWeak(v);
  v->putWeak();
  return result;
}

double FlxVector::ratio(const PointRef& a, const PointRef& b, const PointRef& v) const {
  double result = ratioWeak(a, b, v);
  a->putWeak();
  b->putWeak();
  v->putWeak();
  return result;
}

// Solves a + t * this = b + s * v for t by taking the cross product with v, which removes s. The
// guard rejects parallel lines and near-zero vectors before the division.
double FlxVector::ratioWeak(const PointRef& a, const PointRef& b, const PointRef& v) const {
  if (std::fabs(x() * v->y - y() * v->x) < EPSILON_SQUARED || get_lengthSquared() < EPSILON_SQUARED ||
      v->x * v->x + v->y * v->y < EPSILON_SQUARED)
    return kNaN;
  // `a`, `v` and this vector must not be _vector1, since they are still read after it is
  // overwritten.
  FlxPoint& w = *_vector1;
  w.set(b->x, b->y);
  w.subtractPointWeak(a);
  return (v->x * w.y - v->y * w.x) / (v->x * y() - v->y * x());
}

// Unsigned angle from 0 to pi, so it doesn't tell which way to turn. A zero vector on either side
// gives 0 / 0 and hence NaN.
double FlxVector::radiansBetween(const PointRef& v) const {
  double lengths = std::sqrt(v->x * v->x + v->y * v->y) * get_length();
  double result = std::acos((x() * v->x + y() * v->y) / lengths);
  v->putWeak();
  return result;
}

double FlxVector::degreesBetween(const PointRef& v) const { return kToDeg * radiansBetween(v); }

double FlxVector::dist(const PointRef& v) const { return std::sqrt(distSquared(v)); }

double FlxVector::distSquared(const PointRef& v) const {
  double dx = v->x - x(), dy = v->y - y();
  v->putWeak();
  return dx * dx + dy * dy;
}

int32_t FlxVector::sign(const PointRef& a, const PointRef& b) const {
  // Cross product of the directions to a and to b. From (0, 0) with a (1, 0) and b (0, 1) it is 1.
  // The test for 0 is exact and also keeps 0 / 0 out of the division below.
  double s = (a->x - x()) * (b->y - y()) - (a->y - y()) * (b->x - x());
  a->putWeak();
  b->putWeak();
  if (s == 0) return 0;
  return platform::rt::roundToInt(s / std::fabs(s));
}

namespace {
// A static form of a vector operation, with the vector as first argument.
template <auto M>
struct Forward;
// Deduces the result and argument types from a const member pointer. The general template has no
// body, so a method of another shape fails to compile when registered.
template <class R, class... A, R (FlxVector::*M)(A...) const>
struct Forward<M> {
  // `self` is a copy of the view, not of the point, so changes reach the caller's point.
  static R call(FlxVector self, A... args) { return (self.*M)(std::forward<A>(args)...); }
};
}  // namespace

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxVector::Reflected, "flixel.math.FlxVector") {
  using flixel::math::FlxVector;
  using flixel::math::Forward;
  using platform::rt::Value;
  c.constant("EPSILON", FlxVector::EPSILON);
  c.constant("EPSILON_SQUARED", FlxVector::EPSILON_SQUARED);
  // Read through a function on each access, so the current reference is returned rather than the
  // one held at registration.
  c.staticProperty("_vector1", [] { return FlxVector::_vector1; });
  c.staticProperty("_vector2", [] { return FlxVector::_vector2; });
  c.staticProperty("_vector3", [] { return FlxVector::_vector3; });
  c.staticMethod("_new", &FlxVector::create, {0.0, 0.0});
  c.staticMethod("get", &FlxVector::get, {0.0, 0.0});
  c.staticMethod("weak", &FlxVector::weak, {0.0, 0.0});
  c.staticMethod("get_pool", &FlxVector::get_pool);
  c.staticProperty("pool", &FlxVector::get_pool);
// A member pointer carries no default arguments, so those declared in the header are repeated here
// and must be kept in step. __VA_OPT__ drops the comma when there are none.
#define DV_VECTOR_OP(name, ...) c.staticMethod(#name, &Forward<&FlxVector::name>::call __VA_OPT__(, ) __VA_ARGS__)
  DV_VECTOR_OP(get_x);
  DV_VECTOR_OP(get_y);
  DV_VECTOR_OP(set_x);
  DV_VECTOR_OP(set_y);
  DV_VECTOR_OP(get_length);
  DV_VECTOR_OP(set_length);
  DV_VECTOR_OP(get_lengthSquared);
  DV_VECTOR_OP(get_radians);
  DV_VECTOR_OP(set_radians);
  DV_VECTOR_OP(get_degrees);
  DV_VECTOR_OP(set_degrees);
  DV_VECTOR_OP(get_dx);
  DV_VECTOR_OP(get_dy);
  DV_VECTOR_OP(get_rx);
  DV_VECTOR_OP(get_ry);
  DV_VECTOR_OP(get_lx);
  DV_VECTOR_OP(get_ly);
  DV_VECTOR_OP(set, {0.0, 0.0});
  DV_VECTOR_OP(add, {0.0, 0.0});
  DV_VECTOR_OP(subtract, {0.0, 0.0});
  DV_VECTOR_OP(addPoint);
  DV_VECTOR_OP(subtractPoint);
  DV_VECTOR_OP(scale);
  DV_VECTOR_OP(copyFrom);
  DV_VECTOR_OP(copyFromFlash);
  DV_VECTOR_OP(zero);
  DV_VECTOR_OP(negate);
  DV_VECTOR_OP(normalize);
  DV_VECTOR_OP(truncate);
  DV_VECTOR_OP(floor);
  DV_VECTOR_OP(ceil);
  DV_VECTOR_OP(round);
  DV_VECTOR_OP(rotate);
  DV_VECTOR_OP(rotateByRadians);
  DV_VECTOR_OP(rotateByDegrees);
  DV_VECTOR_OP(rotateWithTrig);
  DV_VECTOR_OP(setPolarRadians);
  DV_VECTOR_OP(setPolarDegrees);
  DV_VECTOR_OP(transform);
  DV_VECTOR_OP(bounce, {1.0});
  DV_VECTOR_OP(bounceWithFriction, {1.0, 0.0});
  DV_VECTOR_OP(clone);
  DV_VECTOR_OP(scaleNew);
  DV_VECTOR_OP(addNew);
  DV_VECTOR_OP(subtractNew);
  DV_VECTOR_OP(negateNew);
  DV_VECTOR_OP(rightNormal);
  DV_VECTOR_OP(leftNormal);
  DV_VECTOR_OP(projectTo);
  DV_VECTOR_OP(projectToNormalized);
  DV_VECTOR_OP(projectToNormalizedWeak);
  DV_VECTOR_OP(findIntersection);
  DV_VECTOR_OP(findIntersectionInBounds);
  DV_VECTOR_OP(isZero);
  DV_VECTOR_OP(isNormalized);
  DV_VECTOR_OP(isValid);
  DV_VECTOR_OP(dotProduct);
  DV_VECTOR_OP(dotProductWeak);
  DV_VECTOR_OP(dotProdWithNormalizing);
  DV_VECTOR_OP(isPerpendicular);
  DV_VECTOR_OP(crossProductLength);
  DV_VECTOR_OP(crossProductLengthWeak);
  DV_VECTOR_OP(isParallel);
  DV_VECTOR_OP(isParallelWeak);
  DV_VECTOR_OP(perpProduct);
  DV_VECTOR_OP(perpProductWeak);
  DV_VECTOR_OP(ratio);
  DV_VECTOR_OP(ratioWeak);
  DV_VECTOR_OP(radiansBetween);
  DV_VECTOR_OP(degreesBetween);
  DV_VECTOR_OP(dist);
  DV_VECTOR_OP(distSquared);
  DV_VECTOR_OP(sign);
  DV_VECTOR_OP(toString);
#undef DV_VECTOR_OP
}

// Until this runs the three references hold no points, and the operations using them dereference
// without a check.
RT_STATIC_INIT(FlxVector_scratch, -50) {
  using flixel::math::FlxPoint;
  using flixel::math::FlxVector;
  FlxVector::_vector1 = platform::rt::make<FlxPoint>();
  FlxVector::_vector2 = platform::rt::make<FlxPoint>();
  FlxVector::_vector3 = platform::rt::make<FlxPoint>();
}
