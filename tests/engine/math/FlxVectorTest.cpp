/*
 * Exercises vector arithmetic on pooled points. A FlxVector wraps a point, so put, weak arguments
 * and _inPool all concern that point, and copies of a vector share it. The pool is the one
 * FlxPoint uses, and by name the vector methods are static functions that take the point as their
 * first argument. Many results are compared to the last digit, which fixes the order of the
 * floating-point operations as well as the formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxVector.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxPoint;
using flixel::math::FlxVector;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
void expectXY(const FlxVector& v, double x, double y, const char* what = "") {
  EXPECT_EQ(v.get_x(), x) << what;
  EXPECT_EQ(v.get_y(), y) << what;
}
// NaN is unequal even to itself, so expectXY could not check for it.
bool isNaNPair(const FlxVector& v) { return std::isnan(v.get_x()) && std::isnan(v.get_y()); }
}  // namespace

TEST(FlxVector, LengthsAnglesAndNormalising) {
  auto v = FlxVector::get(3, 4);
  EXPECT_EQ(v.get_length(), 5);
  EXPECT_EQ(v.get_lengthSquared(), 25);
  // One division gives 0.6 here, whereas normalize below rounds twice and ends one digit off.
  EXPECT_EQ(v.get_dx(), 0.6);
  EXPECT_EQ(v.get_dy(), 0.8);
  v.normalize();  // scaling by 1 / 5, not dividing
  expectXY(v, 0.6000000000000001, 0.8);
  EXPECT_TRUE(v.isNormalized());

  v.set(3, 4).set_length(10);
  expectXY(v, 6.000000000000001, 7.999999999999999);
  v.set(6, 8).truncate(5);
  EXPECT_NEAR(v.get_x(), 3, 1e-12);
  EXPECT_NEAR(v.get_y(), 4, 1e-12);
  // truncate only shortens: a length of 1 is already under 5.
  v.set(1, 0).truncate(5);
  expectXY(v, 1, 0);

  // A zero vector has no direction, so neither a length nor an angle can be given to it.
  v.set(0, 0).set_length(10);
  expectXY(v, 0, 0);
  v.set_degrees(45);
  expectXY(v, 0, 0);

  // The length counts as zero although x is not 0, so normalize leaves the vector alone and the
  // angle and direction read as 0.
  v.set(1e-8, 0);  // zero within EPSILON
  EXPECT_TRUE(v.isZero());
  v.normalize();
  expectXY(v, 1e-8, 0);
  EXPECT_EQ(v.get_radians(), 0);
  EXPECT_EQ(v.get_degrees(), 0);
  EXPECT_EQ(v.get_dx(), 0);

  EXPECT_DOUBLE_EQ(v.set(0, 1).get_degrees(), 90);
  EXPECT_DOUBLE_EQ(v.set(-1, 0).get_degrees(), 180);
  v.put();
}

TEST(FlxVector, NormalsProductsAndRotation) {
  auto v = FlxVector::get(1, 0);
  auto right = v.rightNormal();
  // EXPECT_EQ treats -0 and 0 as equal, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(right.get_x()));  // -0
  expectXY(right, 0, 1);
  auto left = v.leftNormal();
  expectXY(left, 0, -1);
  EXPECT_EQ(v.get_rx(), -0.0);
  EXPECT_EQ(v.get_ly(), -1);

  EXPECT_DOUBLE_EQ(v.radiansBetween(FlxVector::weak(0, 1)), std::numbers::pi / 2);
  // The angle to a zero vector is undefined and comes back as NaN, not as 0.
  EXPECT_TRUE(std::isnan(v.radiansBetween(FlxVector::weak(0, 0))));
  EXPECT_TRUE(FlxVector::get(1, 2).isParallel(FlxVector::weak(2, 4)));
  EXPECT_TRUE(v.isPerpendicular(FlxVector::weak(0, 1)));
  EXPECT_EQ(v.crossProductLength(FlxVector::weak(0, 2)), 2);
  EXPECT_EQ(v.perpProduct(FlxVector::weak(0, 2)), -2);
  // Only the argument is normalised: (2, 0) with (1, 0) gives 2, where two unit vectors would give
  // 1.
  EXPECT_EQ(FlxVector::get(2, 0).dotProdWithNormalizing(FlxVector::weak(5, 0)), 2);

  v.rotateByDegrees(90);
  // The cosine of a quarter turn is not exactly 0 in a double, and this small remainder is what
  // stays in x.
  expectXY(v, 6.123233995736766e-17, 1);
  for (auto& r : {right, left, v}) r.put();
}

TEST(FlxVector, BouncesAndProjections) {
  auto v = FlxVector::get(1, -1);
  auto normal = FlxVector::weak(0, 1);
  v.bounce(normal, 1);
  expectXY(v, 1, 1);
  EXPECT_TRUE(normal->_inPool);

  struct Friction {
    double friction, x, y;
  };
  // With 0 the sideways speed of 2 is lost and with 1 it is kept; the bounce turns y from -3 to 3
  // both times.
  for (auto c : std::vector<Friction>{{0, 0, 3}, {1, 2, 3}}) {
    auto w = FlxVector::get(2, -3);
    w.bounceWithFriction(FlxVector::weak(0, 1), 1, c.friction);
    expectXY(w, c.x, c.y);
    w.put();
  }

  // The length of the target does not matter: projecting on (2, 0) gives the same 3 as on (1, 0)
  // would.
  auto onto = FlxVector::weak(2, 0);
  auto projected = FlxVector::get(3, 4).projectTo(onto);
  expectXY(projected, 3, 0);
  EXPECT_TRUE(onto->_inPool);
  auto unit = FlxVector::get(0, 1);
  // This form does not release its argument, so unit is put back by hand below.
  auto kept = FlxVector::get(3, 4).projectToNormalizedWeak(unit);
  expectXY(kept, 0, 4);
  EXPECT_FALSE(unit->_inPool);
  for (auto& r : {v, projected, unit, kept}) r.put();
}

TEST(FlxVector, Intersections) {
  struct Case {
    const char* name;
    double thisX, thisY, bvX, bvY;
    bool inBoundsHit;
  };
  // Line a = (0, 0) along this, line b = (5, -5) along bVector.
  for (auto c : std::vector<Case>{{"t = 5", 1, 0, 0, 1, false}, {"t1 = t2 = 0.5", 10, 0, 0, 10, true}}) {
    auto dir = FlxVector::get(c.thisX, c.thisY);
    auto hit = dir.findIntersection(FlxVector::weak(0, 0), FlxVector::weak(5, -5), FlxVector::weak(c.bvX, c.bvY));
    expectXY(hit, 5, 0, c.name);
    auto bounded =
        dir.findIntersectionInBounds(FlxVector::weak(0, 0), FlxVector::weak(5, -5), FlxVector::weak(c.bvX, c.bvY));
    if (c.inBoundsHit) expectXY(bounded, 5, 0, c.name);
    else EXPECT_TRUE(isNaNPair(bounded)) << c.name;
    for (auto& r : {dir, hit, bounded}) r.put();
  }
  auto dir = FlxVector::get(1, 1);
  auto a = FlxVector::weak(0, 0), b = FlxVector::weak(0, 1), bv = FlxVector::weak(2, 2);
  auto parallel = dir.findIntersection(a, b, bv);
  EXPECT_TRUE(isNaNPair(parallel));
  // The arguments are released even when there is no crossing.
  EXPECT_TRUE(a->_inPool && b->_inPool && bv->_inPool);
  EXPECT_TRUE(isNaNPair(dir.findIntersectionInBounds(FlxVector::weak(0, 0), FlxVector::weak(0, 1),
                                                     FlxVector::weak(2, 2))));
  EXPECT_TRUE(std::isnan(dir.ratioWeak(FlxVector::get(0, 0), FlxVector::get(0, 1), FlxVector::get(0, 0))));
  dir.put();
  parallel.put();
}

TEST(FlxVector, SidesAndDistances) {
  auto origin = FlxVector::get(0, 0);
  struct Case {
    double bx, by;
    int32_t expected;
  };
  // The three points turn one way for 1 and the other way for -1; (0, 0), (1, 0) and (2, 0) lie on
  // one line and give 0.
  for (auto c : std::vector<Case>{{0, 1, 1}, {0, -1, -1}, {2, 0, 0}})
    EXPECT_EQ(origin.sign(FlxVector::weak(1, 0), FlxVector::weak(c.bx, c.by)), c.expected) << c.by;
  EXPECT_EQ(origin.dist(FlxVector::weak(3, 4)), 5);
  EXPECT_EQ(origin.distSquared(FlxVector::weak(3, 4)), 25);
  origin.put();
}

TEST(FlxVector, WritesGoThroughThePointSetters) {
  int calls = 0;
  auto point = make<flixel::math::FlxCallbackPoint>(platform::rt::Callable::from([&](Ref<FlxPoint>) { ++calls; }));
  FlxVector v(point);
  v.set(3, 4);
  // set costs three calls, one more than its two coordinates; the methods after it cost two each,
  // so zero and negate together add four.
  EXPECT_EQ(calls, 3);
  v.normalize();  // scale: one write per coordinate
  EXPECT_EQ(calls, 5);
  v.zero().negate();
  EXPECT_EQ(calls, 9);
  // The matrix only translates by (2, 3), so the zero vector lands exactly there.
  platform::geom::Matrix m(1, 0, 0, 1, 2, 3);
  v.transform(&m);
  expectXY(v, 2, 3);
  point->destroy();
}

TEST(FlxVector, SharesThePointPoolAndIsReachableByName) {
  auto v = FlxVector::get(1, 2);
  v.put();
  // The point just released by the vector is the one that FlxPoint hands out next.
  EXPECT_EQ(FlxPoint::get(), v.point());
  EXPECT_EQ(FlxVector::get_pool(), FlxPoint::get_pool());
  auto fromPoint = FlxPoint::get(7, 8)->toVector();
  expectXY(fromPoint, 7, 8);
  fromPoint.put();

  auto cls = Reflection::resolveClass("flixel.math.FlxVector");
  ASSERT_TRUE(cls);
  // By name the constructor returns the bare point, which is why the result is cast to FlxPoint.
  auto made = Reflection::getStatic(*cls, "_new").asCallable()(3.0, 4.0).as<FlxPoint>();
  ASSERT_TRUE(made);
  EXPECT_FALSE(made->_inPool);
  EXPECT_EQ(Reflection::getStatic(*cls, "get_length").asCallable()(Value(made)).asFloat(), 5);
  Reflection::getStatic(*cls, "normalize").asCallable()(Value(made));
  EXPECT_EQ(made->x, 0.6000000000000001);
  auto bounced = Reflection::getStatic(*cls, "bounce").asCallable()(Value(made), Value(FlxPoint::weak(0, 1)));
  EXPECT_EQ(bounced.as<FlxPoint>(), made);
  EXPECT_EQ(made->y, -0.8);  // the coefficient took its default of 1
  EXPECT_EQ(Reflection::getStatic(*cls, "EPSILON_SQUARED").asFloat(), 9.999999999999998e-15);
}
