/*
 * Implements pooled rectangles stored as a corner and a size. Edges are derived, so the edge
 * setters adjust the size, and the combining methods work on edges and convert back to a size at
 * the end. Methods that read a weak argument release it only once they have finished reading. The
 * start-up step at the end creates the pool and must run before the first rectangle is taken.
 */
#include "engine/math/FlxRect.h"

#include <cmath>

#include "engine/math/FlxMath.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::math {

using flixel::util::FlxPool;
using flixel::util::LabelValuePair;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;

namespace {
// A NaN on either side gives NaN, so a bad value shows instead of vanishing.
double minOf(double a, double b) { return (a < b || std::isnan(a)) ? a : b; }
double maxOf(double a, double b) { return (a > b || std::isnan(a)) ? a : b; }
}  // namespace

Ref<FlxPool<FlxRect>> FlxRect::_pool;

namespace {
// The pool get and put use, made once and never freed. `_pool`, the handle
// scripts and tests see, is a static object: it is destroyed at exit before
// statics of other files (the engine's caches among them), and those still
// hand FlxRect objects back while they are torn down.
FlxPool<FlxRect>* liveRectPool = nullptr;
}  // namespace

FlxRect::RectRef FlxRect::get(double x, double y, double width, double height) {
  RectRef r = liveRectPool->get();
  r->set(x, y, width, height);
  r->_inPool = false;
  return r;
}

FlxRect::RectRef FlxRect::weak(double x, double y, double width, double height) {
  RectRef r = get(x, y, width, height);
  r->_weak = true;
  return r;
}

Ref<flixel::util::IFlxPool> FlxRect::get_pool() { return Ref<flixel::util::IFlxPool>(liveRectPool); }

void FlxRect::put() {
  // Returns early on a repeat call, so one rectangle cannot enter the pool twice and end up with
  // two owners.
  if (_inPool) return;
  _inPool = true;
  _weak = false;
  liveRectPool->putUnsafe(RectRef(this));
}

double FlxRect::set_left(double value) {
  // The size is corrected with the old x before x is replaced, which keeps the right edge: x 10,
  // width 20, left set to 15 gives width 15 and right still 30. A left beyond the right edge gives
  // a negative width.
  width -= value - x;
  x = value;
  return value;
}

double FlxRect::set_right(double value) {
  // Only the size changes: with x 10, right set to 25 gives width 15.
  width = value - x;
  return value;
}

double FlxRect::set_top(double value) {
  height -= value - y;
  y = value;
  return value;
}

double FlxRect::set_bottom(double value) {
  height = value - y;
  return value;
}

FlxRect* FlxRect::set(double xa, double ya, double widthA, double heightA) {
  x = xa;
  y = ya;
  width = widthA;
  height = heightA;
  return this;
}

FlxRect* FlxRect::setPosition(double xa, double ya) {
  x = xa;
  y = ya;
  return this;
}

FlxRect* FlxRect::setSize(double widthA, double heightA) {
  width = widthA;
  height = heightA;
  return this;
}

FlxRect* FlxRect::offset(double dx, double dy) {
  x += dx;
  y += dy;
  return this;
}

FlxRect* FlxRect::copyFrom(const RectRef& r) {
  set(r->x, r->y, r->width, r->height);
  r->putWeak();
  return this;
}

FlxRect::RectRef FlxRect::copyTo(const RectRef& r) const {
  r->set(x, y, width, height);
  r->putWeak();
  return r;
}

FlxRect* FlxRect::copyFromFlash(const Rectangle* r) { return set(r->x, r->y, r->width, r->height); }

Ref<Rectangle> FlxRect::copyToFlash(Ref<Rectangle> r) const {
  if (!r) r = make<Rectangle>();
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
  return r;
}

FlxRect* FlxRect::fromTwoPoints(const PointRef& p1, const PointRef& p2) {
  // The corners may come in either order: (5, 1) and (2, 7) give x 2, y 1, width 3, height 6.
  double nx = minOf(p1->x, p2->x), ny = minOf(p1->y, p2->y);
  double nw = maxOf(p1->x, p2->x) - nx, nh = maxOf(p1->y, p2->y) - ny;
  p1->putWeak();
  p2->putWeak();
  return set(nx, ny, nw, nh);
}

bool FlxRect::containsPoint(const PointRef& p) {
  bool result = FlxMath::pointInFlxRect(p->x, p->y, RectRef(this));
  p->putWeak();
  return result;
}

bool FlxRect::overlaps(const RectRef& r) {
  // The comparisons are strict, so touching edges do not count: a rectangle spanning 0..10 and one
  // starting at 10 do not overlap.
  bool result = r->x + r->width > x && r->x < x + width && r->y + r->height > y && r->y < y + height;
  r->putWeak();
  return result;
}

FlxRect* FlxRect::union_(const RectRef& r) {
  // Gaps are included: spans 0..10 and 20..25 give 0..25. An empty r is not skipped, so its
  // position can still stretch the result.
  double minX = minOf(x, r->x), minY = minOf(y, r->y);
  double maxX = maxOf(get_right(), r->get_right()), maxY = maxOf(get_bottom(), r->get_bottom());
  r->putWeak();
  return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect* FlxRect::unionWithPoint(const PointRef& p) {
  // For a 10 by 10 rectangle at (0, 0), the point (15, -2) gives x 0, y -2, width 15, height 12.
  double minX = minOf(x, p->x), minY = minOf(y, p->y);
  double maxX = maxOf(get_right(), p->x), maxY = maxOf(get_bottom(), p->y);
  p->putWeak();
  return set(minX, minY, maxX - minX, maxY - minY);
}

FlxRect::RectRef FlxRect::intersection(const RectRef& r, RectRef result) {
  if (!result) result = get();
  // The later start and the earlier end bound the shared span: 0..10 and 6..14 give 6..10. A miss
  // on either axis returns before `result` is written, and touching edges are a miss.
  double x0 = maxOf(r->x, x), x1 = minOf(r->x + r->width, x + width);
  if (x0 >= x1) {
    r->putWeak();
    return result;
  }
  double y0 = maxOf(r->y, y), y1 = minOf(r->y + r->height, y + height);
  if (y0 >= y1) {
    r->putWeak();
    return result;
  }
  r->putWeak();
  // The edges are in locals by now, so `result` may be this rectangle.
  result->set(x0, y0, x1 - x0, y1 - y0);
  return result;
}

FlxRect* FlxRect::floor() {
  using platform::rt::toInt32;
  // Each number is floored on its own, so the right edge need not be the floor of the old one: x
  // 1.6 and width 2.6 end at 3, not 4.
  return set(toInt32(std::floor(x)), toInt32(std::floor(y)), toInt32(std::floor(width)),
             toInt32(std::floor(height)));
}

FlxRect* FlxRect::ceil() {
  using platform::rt::toInt32;
  // Here the far edge can overshoot: x 1.2 and width 2.2 become 2 and 3, ending at 5 where the old
  // edge was 3.4.
  return set(toInt32(std::ceil(x)), toInt32(std::ceil(y)), toInt32(std::ceil(width)), toInt32(std::ceil(height)));
}

FlxRect* FlxRect::round() {
  using platform::rt::roundToInt;
  return set(roundToInt(x), roundToInt(y), roundToInt(width), roundToInt(height));
}

bool FlxRect::equals(const RectRef& r) {
  bool result = FlxMath::equal(x, r->x) && FlxMath::equal(y, r->y) && FlxMath::equal(width, r->width) &&
                FlxMath::equal(height, r->height);
  r->putWeak();
  return result;
}

std::string FlxRect::toString() const {
  return flixel::util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                                      LabelValuePair::weak("w", width),
                                                      LabelValuePair::weak("h", height)});
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxRect, "flixel.math.FlxRect") {
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});
  // Plain fields: writing x by name moves the rectangle and keeps its width, while writing `left`
  // keeps the right edge.
  c.field("x", &FlxRect::x);
  c.field("y", &FlxRect::y);
  c.field("width", &FlxRect::width);
  c.field("height", &FlxRect::height);
  c.field("_weak", &FlxRect::_weak);
  c.property("left", &FlxRect::get_left, &FlxRect::set_left);
  c.property("right", &FlxRect::get_right, &FlxRect::set_right);
  c.property("top", &FlxRect::get_top, &FlxRect::set_top);
  c.property("bottom", &FlxRect::get_bottom, &FlxRect::set_bottom);
  c.property("isEmpty", &FlxRect::get_isEmpty);
  c.method("put", &FlxRect::put);
  c.method("putWeak", &FlxRect::putWeak);
  c.method("destroy", &FlxRect::destroy);
  c.method("set", &FlxRect::set, {0.0, 0.0, 0.0, 0.0});
  c.method("setPosition", &FlxRect::setPosition, {0.0, 0.0});
  c.method("setSize", &FlxRect::setSize, {0.0, 0.0});
  c.method("offset", &FlxRect::offset, {0.0, 0.0});
  c.method("copyFrom", &FlxRect::copyFrom);
  c.method("copyTo", &FlxRect::copyTo);
  c.method("copyFromFlash", &FlxRect::copyFromFlash);
  c.method("copyToFlash", &FlxRect::copyToFlash);
  c.method("fromTwoPoints", &FlxRect::fromTwoPoints);
  c.method("containsPoint", &FlxRect::containsPoint);
  c.method("overlaps", &FlxRect::overlaps);
  // `union` is a C++ keyword, hence the underscore in the method's name.
  c.method("union", &FlxRect::union_);
  c.method("unionWithPoint", &FlxRect::unionWithPoint);
  c.method("intersection", &FlxRect::intersection);
  c.method("floor", &FlxRect::floor);
  c.method("ceil", &FlxRect::ceil);
  c.method("round", &FlxRect::round);
  c.method("equals", &FlxRect::equals);
  c.method("toString", &FlxRect::toString);
  c.staticMethod("get", &FlxRect::get, {0.0, 0.0, 0.0, 0.0});
  c.staticMethod("weak", &FlxRect::weak, {0.0, 0.0, 0.0, 0.0});
  c.staticProperty("pool", &FlxRect::get_pool);
  c.staticMethod("get_pool", &FlxRect::get_pool);
  c.staticProperty("_pool", [] { return FlxRect::_pool; });
}

// Early: later start-up steps already take rectangles.
RT_STATIC_INIT(FlxRect_pool, -50) {
  using flixel::math::FlxRect;
  platform::rt::registerClass<flixel::util::FlxPool<FlxRect>>();
  // The detached reference is never released, so the pool survives the static handle that the next
  // line makes as a second owner.
  flixel::math::liveRectPool = platform::rt::make<flixel::util::FlxPool<FlxRect>>(&FlxRect::static_class()).detach();
  FlxRect::_pool = platform::rt::Ref(flixel::math::liveRectPool);
}
