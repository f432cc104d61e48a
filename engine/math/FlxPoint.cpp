/*
 * Implements points that are recycled through one process-wide pool. Operations that consume a
 * point argument finish reading it, then release it if it was marked weak, so a temporary can be
 * passed inline without clean-up. Coordinate changes go through the virtual setters, and mutators
 * return `this` for chaining. The start-up step at the end creates the pool and must run before
 * the first point is taken.
 */
#include "engine/math/FlxPoint.h"

#include <cmath>
#include <numbers>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVector.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::math {

using flixel::util::FlxPool;
using flixel::util::LabelValuePair;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::rt::make;
using platform::rt::Ref;

// Filled by the start-up step below. Assigning another pool here would not redirect `get` or
// `put`, which use the raw pointer.
Ref<FlxPool<FlxPoint>> FlxPoint::_pool;

namespace {
// The pool get and put use, made once and never freed. `_pool`, the handle
// scripts and tests see, is a static object: it is destroyed at exit before
// statics of other files (the engine's caches among them), and those still
// hand FlxPoint objects back while they are torn down.
FlxPool<FlxPoint>* livePointPool = nullptr;
}  // namespace

FlxPoint::PointRef FlxPoint::get(double x, double y) {
  PointRef p = livePointPool->get();
  p->set(x, y);
  // Clearing the flag arms the next `put`. `_weak` needs no reset here, because `put` clears it
  // before a point goes back.
  p->_inPool = false;
  return p;
}

FlxPoint::PointRef FlxPoint::weak(double x, double y) {
  PointRef p = get(x, y);
  // A weak point is meant for one consuming call; after that it is back in the pool and may be
  // handed out again.
  p->_weak = true;
  return p;
}

Ref<flixel::util::IFlxPool> FlxPoint::get_pool() { return Ref<flixel::util::IFlxPool>(livePointPool); }

void FlxPoint::put() {
  // A second `put` does nothing; otherwise the pool could hold the same object twice and hand it
  // to two owners.
  if (_inPool) return;
  _inPool = true;
  _weak = false;
  livePointPool->putUnsafe(PointRef(this));
}

FlxPoint* FlxPoint::set(double xa, double ya) {
  set_x(xa);
  set_y(ya);
  return this;
}

FlxPoint* FlxPoint::add(double dx, double dy) {
  set_x(x + dx);
  set_y(y + dy);
  return this;
}

FlxPoint* FlxPoint::addPoint(const PointRef& q) {
  addPointWeak(q);
  q->putWeak();
  return this;
}

// Reads q without releasing it, so a weak q stays usable for further calls. Passing this point as
// q doubles it.
FlxPoint* FlxPoint::addPointWeak(const PointRef& q) {
  set_x(x + q->x);
  set_y(y + q->y);
  return this;
}

FlxPoint* FlxPoint::subtract(double dx, double dy) {
  set_x(x - dx);
  set_y(y - dy);
  return this;
}

FlxPoint* FlxPoint::subtractPoint(const PointRef& q) {
  subtractPointWeak(q);
  q->putWeak();
  return this;
}

FlxPoint* FlxPoint::subtractPointWeak(const PointRef& q) {
  set_x(x - q->x);
  set_y(y - q->y);
  return this;
}

FlxPoint* FlxPoint::scale(double k) {
  set_x(x * k);
  set_y(y * k);
  return this;
}

FlxPoint* FlxPoint::copyFrom(const PointRef& q) {
  set_x(q->x);
  set_y(q->y);
  q->putWeak();
  return this;
}

FlxPoint::PointRef FlxPoint::copyTo(PointRef q) const {
  // The point made for a null q is not weak, so it goes back only when the caller puts it.
  if (!q) q = get();
  q->set_x(x);
  q->set_y(y);
  return q;
}

FlxPoint* FlxPoint::copyFromFlash(const Point* point) {
  set_x(point->x);
  set_y(point->y);
  return this;
}

Ref<Point> FlxPoint::copyToFlash(Ref<Point> point) const {
  if (!point) point = make<Point>();
  point->x = x;
  point->y = y;
  return point;
}

Point* FlxPoint::addToFlash(Point* point) const {
  point->x += x;
  point->y += y;
  return point;
}

Point* FlxPoint::subtractFromFlash(Point* point) const {
  point->x -= x;
  point->y -= y;
  return point;
}

FlxPoint* FlxPoint::floor() {
  // Rounds toward negative infinity before the conversion: -1.5 becomes -2, while `ceil` gives -1.
  set_x(platform::rt::toInt32(std::floor(x)));
  set_y(platform::rt::toInt32(std::floor(y)));
  return this;
}

FlxPoint* FlxPoint::ceil() {
  set_x(platform::rt::toInt32(std::ceil(x)));
  set_y(platform::rt::toInt32(std::ceil(y)));
  return this;
}

FlxPoint* FlxPoint::round() {
  set_x(platform::rt::roundToInt(x));
  set_y(platform::rt::roundToInt(y));
  return this;
}

bool FlxPoint::inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const {
  return FlxMath::pointInCoordinates(x, y, rectX, rectY, rectWidth, rectHeight);
}

bool FlxPoint::inRect(const Ref<FlxRect>& r) const { return FlxMath::pointInFlxRect(x, y, r); }

double FlxPoint::distanceTo(const PointRef& q) {
  double dx = x - q->x, dy = y - q->y;
  q->putWeak();
  return std::sqrt(dx * dx + dy * dy);
}

double FlxPoint::angleBetween(const PointRef& q) {
  double dx = q->x - x, dy = q->y - y;
  double angle = 0;
  // Equal points would divide zero by zero below, so they keep the angle 0.
  if (dx != 0 || dy != 0) {
    // Within each quadrant the ratio runs from 1 to -1 and stands in for atan2. For dx = 1, dy = 0
    // it is 1, so a is 0 and the result 90 (right). For dx = 0, dy = -1 it is -1, so a is 90
    // degrees, negated to -90, and the result is 0 (up).
    double c1 = std::numbers::pi * 0.25, c2 = 3 * c1, ay = std::fabs(dy);
    double a = dx >= 0 ? c1 - c1 * ((dx - ay) / (dx + ay)) : c2 - c1 * ((dx + ay) / (ay - dx));
    if (dy < 0) a = -a;
    angle = a * (180 / std::numbers::pi);
    // Moves zero from right to up and keeps the range: 180 (left) becomes -90, not 270.
    angle = angle > 90 ? angle - 270 : angle + 90;
  }
  q->putWeak();
  return angle;
}

FlxPoint* FlxPoint::rotate(const PointRef& pivot, double angle) {
  double r = (std::numbers::pi / 180) * angle;
  double s = FlxMath::fastSin(r), c = FlxMath::fastCos(r);
  // The offset is taken before either setter runs, so the y result still uses the old x. Turning
  // (3, 2) about (2, 2) by 90 gives about (2, 3), clockwise with y growing downwards.
  double dx = x - pivot->x, dy = y - pivot->y;
  set_x(c * dx - s * dy + pivot->x);
  set_y(c * dy + s * dx + pivot->y);  // read after x was stored: the pivot may be this point
  pivot->putWeak();
  return this;
}

FlxPoint* FlxPoint::transform(const Matrix* m) {
  // Both results are computed before either is stored, because the new y depends on the old x.
  double nx = m->a * x + m->c * y + m->tx;
  double ny = m->b * x + m->d * y + m->ty;
  return set(nx, ny);
}

bool FlxPoint::equals(const PointRef& q) {
  bool result = FlxMath::equal(x, q->x) && FlxMath::equal(y, q->y);
  q->putWeak();
  return result;
}

FlxVector FlxPoint::toVector() const { return FlxVector(get(x, y)); }

std::string FlxPoint::toString() const {
  return flixel::util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxPoint, "flixel.math.FlxPoint") {
  c.constructor<double, double>({0.0, 0.0});
  // Writes by name use the virtual setters, so a subclass override sees them too.
  c.property("x", &FlxPoint::get_x, &FlxPoint::set_x, &FlxPoint::x);
  c.property("y", &FlxPoint::get_y, &FlxPoint::set_y, &FlxPoint::y);
  c.field("_weak", &FlxPoint::_weak);
  c.method("put", &FlxPoint::put);
  c.method("putWeak", &FlxPoint::putWeak);
  c.method("destroy", &FlxPoint::destroy);
  c.method("set", &FlxPoint::set, {0.0, 0.0});
  c.method("add", &FlxPoint::add, {0.0, 0.0});
  c.method("addPoint", &FlxPoint::addPoint);
  c.method("addPointWeak", &FlxPoint::addPointWeak);
  c.method("subtract", &FlxPoint::subtract, {0.0, 0.0});
  c.method("subtractPoint", &FlxPoint::subtractPoint);
  c.method("subtractPointWeak", &FlxPoint::subtractPointWeak);
  c.method("scale", &FlxPoint::scale);
  c.method("copyFrom", &FlxPoint::copyFrom);
  c.method("copyTo", &FlxPoint::copyTo);
  c.method("copyFromFlash", &FlxPoint::copyFromFlash);
  c.method("copyToFlash", &FlxPoint::copyToFlash);
  c.method("addToFlash", &FlxPoint::addToFlash);
  c.method("subtractFromFlash", &FlxPoint::subtractFromFlash);
  c.method("floor", &FlxPoint::floor);
  c.method("ceil", &FlxPoint::ceil);
  c.method("round", &FlxPoint::round);
  c.method("inCoords", &FlxPoint::inCoords);
  c.method("inRect", &FlxPoint::inRect);
  c.method("distanceTo", &FlxPoint::distanceTo);
  c.method("angleBetween", &FlxPoint::angleBetween);
  c.method("rotate", &FlxPoint::rotate);
  c.method("transform", &FlxPoint::transform);
  c.method("equals", &FlxPoint::equals);
  c.method("toVector", &FlxPoint::toVector);
  c.method("toString", &FlxPoint::toString);
  c.staticMethod("get", &FlxPoint::get, {0.0, 0.0});
  c.staticMethod("weak", &FlxPoint::weak, {0.0, 0.0});
  c.staticProperty("pool", &FlxPoint::get_pool);
  c.staticMethod("get_pool", &FlxPoint::get_pool);
  c.staticProperty("_pool", [] { return FlxPoint::_pool; });
}

// Early: later start-up steps already take points.
RT_STATIC_INIT(FlxPoint_pool, -50) {
  using flixel::math::FlxPoint;
  platform::rt::registerClass<flixel::util::FlxPool<FlxPoint>>();
  // `detach` gives up the handle without dropping its count, so this reference is never released
  // and the pool outlives the static handle set next.
  flixel::math::livePointPool = platform::rt::make<flixel::util::FlxPool<FlxPoint>>(&FlxPoint::static_class()).detach();
  FlxPoint::_pool = platform::rt::Ref(flixel::math::livePointPool);
}
