/*
 * Exercises a pooled rectangle: its geometry, edge setters, rounding and the release of arguments.
 * A rect from get belongs to the caller until put, while one from weak is released by the method
 * that receives it, which the tests observe through _inPool. The pool outlives each test, and the
 * last test counts on a rect just released being the next one handed out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
// Compares without a tolerance, so callers pass inputs whose results are exact in a double. A
// result of -0 still equals 0.
void expectRect(const Ref<FlxRect>& r, double x, double y, double w, double h, const char* what = "") {
  EXPECT_EQ(r->x, x) << what;
  EXPECT_EQ(r->y, y) << what;
  EXPECT_EQ(r->width, w) << what;
  EXPECT_EQ(r->height, h) << what;
}
}  // namespace

TEST(FlxRect, OverlapsIsStrict) {
  struct Case {
    double x, y, w, h;
    bool expected;
  };
  // Sharing an edge is not enough. A rect starting at x = 10 only touches the right side of the 10
  // by 10 one, while one starting at 9.5 reaches half a unit inside.
  for (auto c : std::vector<Case>{{10, 0, 5, 5, false}, {9.5, 0, 5, 5, true}, {-5, -5, 5, 5, false},
                                  {-5, -5, 5.1, 5.1, true}, {2, 2, 1, 1, true}, {0, 10, 10, 1, false}}) {
    auto a = FlxRect::get(0, 0, 10, 10);
    EXPECT_EQ(a->overlaps(FlxRect::weak(c.x, c.y, c.w, c.h)), c.expected) << c.x << "," << c.y;
    a->put();
  }
}

TEST(FlxRect, IntersectionLeavesTheResultUntouchedWithoutCommonArea) {
  auto a = FlxRect::get(0, 0, 10, 10);
  // The sevens act as a marker: any write to the result would show.
  auto result = FlxRect::get(7, 7, 7, 7);
  auto other = FlxRect::weak(10, 0, 5, 5);
  EXPECT_EQ(a->intersection(other, result), result);
  expectRect(result, 7, 7, 7, 7);
  EXPECT_TRUE(other->_inPool);  // r is released, never the result
  EXPECT_FALSE(result->_inPool);

  auto fresh = a->intersection(FlxRect::weak(5, 5, 10, 10));
  expectRect(fresh, 5, 5, 5, 5);
  // Even a weak result stays out of the pool, since the caller still has to read it.
  auto weakResult = FlxRect::weak();
  a->intersection(FlxRect::get(1, 1, 1, 1), weakResult);
  EXPECT_FALSE(weakResult->_inPool);
  for (auto& r : {a, result, fresh, weakResult}) r->put();
}

TEST(FlxRect, EdgePropertiesKeepTheOppositeEdge) {
  struct Case {
    const char* name;
    std::function<void(FlxRect&)> set;
    double x, y, w, h;
  };
  // Setting left to 2 moves x and cuts the width to 8, so the right edge stays at 10. Setting
  // right or bottom changes only the size.
  for (auto& c : std::vector<Case>{{"left", [](FlxRect& r) { r.set_left(2); }, 2, 0, 8, 10},
                                   {"top", [](FlxRect& r) { r.set_top(-5); }, 0, -5, 10, 15},
                                   {"right", [](FlxRect& r) { r.set_right(4); }, 0, 0, 4, 10},
                                   {"bottom", [](FlxRect& r) { r.set_bottom(3); }, 0, 0, 10, 3}}) {
    auto r = FlxRect::get(0, 0, 10, 10);
    c.set(*r);
    expectRect(r, c.x, c.y, c.w, c.h, c.name);
    r->put();
  }
  auto r = FlxRect::get(1, 2, 3, 4);
  EXPECT_EQ(r->get_right(), 4);
  EXPECT_EQ(r->get_bottom(), 6);
  Reflection::setField(*r, "left", 0.0);  // by name through the setter
  expectRect(r, 0, 2, 4, 4);
  r->put();
}

TEST(FlxRect, IsEmpty) {
  struct Case {
    double w, h;
    bool expected;
  };
  // A zero in either dimension makes the rect empty; a negative width by itself does not.
  for (auto c : std::vector<Case>{{0, 5, true}, {0, -3, true}, {5, 0, true}, {-1, 1, false}, {1, 1, false}}) {
    auto r = FlxRect::get(0, 0, c.w, c.h);
    EXPECT_EQ(r->get_isEmpty(), c.expected) << c.w << "x" << c.h;
    r->put();
  }
}

TEST(FlxRect, UnionsAndTwoPoints) {
  auto r = FlxRect::get(0, 0, 1, 1);
  auto weak = FlxRect::weak(5, 5, 1, 1);
  r->union_(weak);
  expectRect(r, 0, 0, 6, 6);
  EXPECT_TRUE(weak->_inPool);

  // The right edge stays at 6 while x moves out to -2, hence a width of 8. The point's y of 3 is
  // already inside.
  r->unionWithPoint(FlxPoint::weak(-2, 3));
  expectRect(r, -2, 0, 8, 6);

  // Neither point is the top left corner: x comes from the second and y from the first, and the
  // size is the distance between them.
  auto p1 = FlxPoint::weak(5, 1), p2 = FlxPoint::weak(2, 7);
  r->fromTwoPoints(p1, p2);
  expectRect(r, 2, 1, 3, 6);
  EXPECT_TRUE(p1->_inPool);
  EXPECT_TRUE(p2->_inPool);

  // A point on the far corner counts as contained, unlike the strict edges of overlaps.
  auto corner = FlxPoint::weak(10, 10);
  auto box = FlxRect::get(0, 0, 10, 10);
  EXPECT_TRUE(box->containsPoint(corner));
  EXPECT_TRUE(corner->_inPool);
  r->put();
  box->put();
}

TEST(FlxRect, CopiesReleaseAsListed) {
  auto r = FlxRect::get(1, 2, 3, 4);
  auto target = FlxRect::weak();
  EXPECT_EQ(r->copyTo(target), target);
  EXPECT_TRUE(target->_inPool);  // the weak target is back, with the values
  // The reference still reaches the released rect, and its values last as long as no later get
  // reuses it.
  expectRect(target, 1, 2, 3, 4);

  auto source = FlxRect::weak(9, 8, 7, 6);
  r->copyFrom(source);
  expectRect(r, 9, 8, 7, 6);
  EXPECT_TRUE(source->_inPool);

  auto flash = r->copyToFlash();
  EXPECT_EQ(flash->width, 7);
  flash->x = -1;
  r->copyFromFlash(flash.get());
  EXPECT_EQ(r->x, -1);
  auto given = make<platform::geom::Rectangle>();
  EXPECT_EQ(r->copyToFlash(given), given);
  EXPECT_EQ(given->height, 6);
  r->put();
}

TEST(FlxRect, WholeNumbersAndEquality) {
  // Halves round upwards, for negative numbers too: 0.5 becomes 1, -0.5 becomes 0 and 2.5 becomes
  // 3.
  auto r = FlxRect::get(0.5, -0.5, 1.49, 2.5);
  r->round();
  expectRect(r, 1, 0, 1, 3);
  r->set(0.5, -0.5, 1.49, 2.5)->floor();
  expectRect(r, 0, -1, 1, 2);
  r->set(0.5, -0.5, 1.49, 2.5)->ceil();
  expectRect(r, 1, 0, 2, 3);

  r->set(0, 0, 0, 0);
  // The comparison has a tolerance: a difference of 1e-7 still counts as equal, 2e-7 does not.
  EXPECT_TRUE(r->equals(FlxRect::weak(0, 0, 0.0000001, 0)));
  EXPECT_FALSE(r->equals(FlxRect::weak(0, 0, 0, 0.0000002)));
  r->set(0, 0, 16, 9);
  EXPECT_EQ(r->toString(), "(x: 0 | y: 0 | w: 16 | h: 9)");
  r->put();
}

TEST(FlxRect, PoolAndReflection) {
  auto r = FlxRect::get(1, 1, 1, 1);
  r->put();
  // A second put must change nothing. If the rect were listed twice, two later calls of get could
  // hand out the same object.
  r->put();
  EXPECT_TRUE(r->_inPool);
  EXPECT_EQ(FlxRect::get(), r);
  expectRect(r, 0, 0, 0, 0);
  EXPECT_EQ(FlxRect::_pool->get_class().get_name(), "FlxPool_flixel_math_FlxRect");

  Reflection::callMethod(*r, "set", std::vector<Value>{1.0, 2.0, 3.0, 4.0});
  EXPECT_EQ(Reflection::getField(*r, "bottom").asFloat(), 6);
  EXPECT_FALSE(Reflection::getField(*r, "isEmpty").asBool());
  auto other = FlxRect::get(2, 2, 1, 1);
  EXPECT_TRUE(Reflection::callMethod(*r, "overlaps", std::vector<Value>{Value(other)}).asBool());
  r->put();
  other->put();
}
