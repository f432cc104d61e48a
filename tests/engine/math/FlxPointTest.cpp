/*
 * Exercises pooled points: who releases them, their geometry and the variant that runs callbacks
 * on change. A point is either out or in the pool; weak ones go back as soon as a consuming
 * operation has used them, strong ones when put() is called. Geometry uses fast approximations, so
 * expected values differ slightly from exact trigonometry. The pool is static and shared by the
 * tests, so lengths are compared with a reading taken just before. One test detaches the static
 * pool handles and must restore them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxCallbackPoint;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

TEST(FlxPoint, WeakArgumentGoesBackToThePoolAndIsHandedOutNext) {
  auto p = FlxPoint::get(10, 20);
  auto w = FlxPoint::weak(1, 2);
  EXPECT_TRUE(w->_weak);
  // Adding consumes the weak argument. The handle w still keeps the object alive, so its flags may
  // be read, but its coordinates no longer belong to this test.
  p->addPoint(w);
  EXPECT_EQ(p->x, 11);
  EXPECT_EQ(p->y, 22);
  EXPECT_TRUE(w->_inPool);
  EXPECT_FALSE(w->_weak);
  auto next = FlxPoint::get();
  // The pool works as a stack, so the point just released is the next one out, with its
  // coordinates reset.
  EXPECT_EQ(next, w);
  EXPECT_FALSE(next->_inPool);
  EXPECT_EQ(next->x, 0);
  next->put();
  p->put();
}

TEST(FlxPoint, PutIsIdempotentAndPutWeakIgnoresStrongPoints) {
  auto p = FlxPoint::get(1, 1);
  int before = FlxPoint::get_pool()->get_length();
  // putWeak() acts on weak points alone, which lets operations call it on whatever argument they
  // are given.
  p->putWeak();
  EXPECT_EQ(FlxPoint::get_pool()->get_length(), before);
  p->put();
  p->put();
  EXPECT_EQ(FlxPoint::get_pool()->get_length(), before + 1);
  EXPECT_EQ(FlxPoint::get(), p);  // stored once, handed out once
  // Had the double put() stored p twice, this second request would return it again while the first
  // user still held it.
  EXPECT_NE(FlxPoint::get(), p);
}

TEST(FlxPoint, ReleasingOperationsConsumeWeakArgumentsOthersDoNot) {
  // The flag releases tells whether the operation hands its weak argument back to the pool.
  struct Case {
    const char* name;
    std::function<void(FlxPoint&, const Ref<FlxPoint>&)> op;
    bool releases;
  };
  auto m = make<platform::geom::Matrix>();
  std::vector<Case> cases{
      {"addPoint", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.addPoint(q); }, true},
      {"subtractPoint", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.subtractPoint(q); }, true},
      {"copyFrom", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.copyFrom(q); }, true},
      {"distanceTo", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.distanceTo(q); }, true},
      {"angleBetween", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.angleBetween(q); }, true},
      {"rotate", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.rotate(q, 30); }, true},
      {"equals", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.equals(q); }, true},
      {"addPointWeak", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.addPointWeak(q); }, false},
      {"subtractPointWeak", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.subtractPointWeak(q); }, false},
      {"copyTo", [](FlxPoint& p, const Ref<FlxPoint>& q) { p.copyTo(q); }, false},
  };
  for (auto& c : cases) {
    auto p = FlxPoint::get(3, 4);
    // A new weak point is needed for each case, because release clears the weak mark.
    auto q = FlxPoint::weak(1, 2);
    c.op(*p, q);
    EXPECT_EQ(q->_inPool, c.releases) << c.name;
    EXPECT_EQ(q->_weak, !c.releases) << c.name;
    // Returns the points that the operation left alone; for those already released this is a
    // harmless repeat.
    q->put();
    p->put();
  }
}

TEST(FlxPoint, AngleBetweenIsTheFastApproximationExactOnAxesAndDiagonals) {
  struct Case {
    double x, y, expected;
  };
  // Angles start at 0 straight up and grow clockwise, so right is 90 and down is 180. For (2, -1)
  // the exact angle would be about 63.43, but the approximation gives 60.
  for (auto c : std::vector<Case>{{0, 0, 0}, {2, -1, 60}, {1, -1, 45}, {-1, 0, -90}, {-1, 1, -135}, {1, 0, 90},
                                  {0, -1, 0}, {0, 1, 180}, {-1, -1, -45}}) {
    auto origin = FlxPoint::get();
    // The weak target is released by the call itself, so just the origin needs returning.
    EXPECT_NEAR(origin->angleBetween(FlxPoint::weak(c.x, c.y)), c.expected, 1e-12) << c.x << "," << c.y;
    origin->put();
  }
  auto p = FlxPoint::get(5, 5);
  EXPECT_EQ(p->angleBetween(FlxPoint::weak(5, 5)), 0);
  // Only the difference counts: from (5, 5) to (6, 4) is (1, -1), the 45 degree diagonal.
  EXPECT_DOUBLE_EQ(p->angleBetween(FlxPoint::weak(6, 4)), 45);
  p->put();
}

TEST(FlxPoint, RotateUsesTheFastSineAboutThePivot) {
  struct Case {
    double angle, x, y, tolerance;
  };
  // At 45 degrees both parts are 0.7078125 instead of 0.7071068, so the length is not quite
  // preserved and repeated rotation would accumulate the error.
  for (auto c : std::vector<Case>{{90, 0, 1, 1e-9}, {45, 0.7078125, 0.7078125, 1e-7}, {30, 0.8666667, 0.5, 1e-6}}) {
    auto p = FlxPoint::get(1, 0);
    p->rotate(FlxPoint::weak(0, 0), c.angle);
    EXPECT_NEAR(p->x, c.x, c.tolerance) << c.angle;
    EXPECT_NEAR(p->y, c.y, c.tolerance) << c.angle;
    p->put();
  }
  auto q = FlxPoint::get(2, 1);
  // The offset from the pivot is (1, 0); it turns to (0, 1), and adding the pivot back gives (1,
  // 2).
  q->rotate(FlxPoint::weak(1, 1), 90);  // about (1, 1), clockwise on screen
  EXPECT_NEAR(q->x, 1, 1e-9);
  EXPECT_NEAR(q->y, 2, 1e-9);
  q->put();
}

TEST(FlxPoint, EqualsAllowsTheEpsilonExactly) {
  struct Case {
    double ax, bx;
    bool expected;
  };
  // A difference equal to the epsilon still counts as equal. Near 1 the nearest doubles are
  // slightly more than 0.0000001 apart, so the last case fails although it looks the same as the
  // first.
  for (auto c : std::vector<Case>{{0, 0.0000001, true}, {0, 0.0000002, false}, {1, 1.0000001, false}}) {
    auto p = FlxPoint::get(c.ax, 0);
    EXPECT_EQ(p->equals(FlxPoint::weak(c.bx, 0)), c.expected) << c.ax << " vs " << c.bx;
    p->put();
  }
}

TEST(FlxPoint, WholeNumberOperations) {
  struct Case {
    const char* name;
    FlxPoint* (FlxPoint::*op)();
    double x, y;
  };
  // Halves round upwards: -1.5 becomes -1 and 2.5 becomes 3.
  for (auto c : std::vector<Case>{{"floor", &FlxPoint::floor, -2, 2},
                                  {"ceil", &FlxPoint::ceil, -1, 3},
                                  {"round", &FlxPoint::round, -1, 3}}) {
    auto p = FlxPoint::get(-1.5, 2.5);
    ((*p).*c.op)();
    EXPECT_EQ(p->x, c.x) << c.name;
    EXPECT_EQ(p->y, c.y) << c.name;
    p->put();
  }
  auto big = FlxPoint::get(3e9, -0.2);
  big->floor();  // through the 32-bit conversion
  // 3000000000 exceeds the signed 32-bit range and wraps: 3000000000 - 4294967296 = -1294967296.
  EXPECT_EQ(big->x, -1294967296);
  // Flooring goes down to -1, where plain truncation would give 0.
  EXPECT_EQ(big->y, -1);
  big->put();
}

TEST(FlxPoint, EdgesCountAsInside) {
  auto r = FlxRect::get(0, 0, 10, 10);
  // Four corners and one point in the middle of an edge.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, 10}}) {
    auto p = FlxPoint::get(x, y);
    EXPECT_TRUE(p->inCoords(0, 0, 10, 10)) << x << "," << y;
    EXPECT_TRUE(p->inRect(r)) << x << "," << y;
    p->put();
  }
  auto outside = FlxPoint::get(10.001, 5);
  EXPECT_FALSE(outside->inRect(r));
  outside->put();
  r->put();
}

TEST(FlxPoint, CopiesAndDisplayKitPoints) {
  auto p = FlxPoint::get(3, -2.5);
  // Without a target, copyTo() supplies another point that is strong, so the caller has to put it
  // back.
  auto copy = p->copyTo();
  EXPECT_NE(copy, p);
  EXPECT_FALSE(copy->_weak);
  EXPECT_EQ(copy->x, 3);
  EXPECT_EQ(copy->y, -2.5);

  auto flash = p->copyToFlash();
  EXPECT_EQ(flash->x, 3);
  p->addToFlash(flash.get());
  EXPECT_EQ(flash->x, 6);
  // The first call undoes the addition, from (6, -5) to (3, -2.5), and the second brings both
  // coordinates to 0.
  p->subtractFromFlash(flash.get());
  p->subtractFromFlash(flash.get());
  EXPECT_EQ(flash->y, 0);
  copy->copyFromFlash(flash.get());
  EXPECT_EQ(copy->x, 0);

  platform::geom::Matrix m(2, 0, 1, 3, 10, 20);
  // Both results are computed from the old x and y; writing x first and then reusing it would
  // spoil y.
  p->transform(&m);  // (2*3 + 1*-2.5 + 10, 0*3 + 3*-2.5 + 20)
  EXPECT_EQ(p->x, 13.5);
  EXPECT_EQ(p->y, 12.5);
  EXPECT_EQ(FlxPoint::get(3, -2.5)->toString(), "(x: 3 | y: -2.5)");
  p->put();
  copy->put();
}

TEST(FlxPoint, ReachableByName) {
  auto p = Reflection::createInstance("flixel.math.FlxPoint", std::vector<Value>{1.5, 2.0}).cast<FlxPoint>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->y, 2);
  Reflection::setField(*p, "x", 4.0);
  EXPECT_EQ(p->x, 4);
  EXPECT_FALSE(Reflection::getField(*p, "_weak").asBool());
  Reflection::callMethod(*p, "add", std::vector<Value>{1.0});
  EXPECT_EQ(p->x, 5);
  EXPECT_EQ(p->y, 2);  // the missing argument takes its default
  auto cls = Reflection::resolveClass("flixel.math.FlxPoint");
  ASSERT_TRUE(cls);
  auto w = Reflection::getStatic(*cls, "weak").asCallable()(7.0, 8.0).as<FlxPoint>();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->_weak);
  // The name "pool" exposes the same object as the C++ handle _pool, not a copy.
  EXPECT_EQ(Reflection::getStatic(*cls, "pool").asObject(), Ref<platform::rt::Object>(FlxPoint::_pool));
  EXPECT_EQ(FlxPoint::_pool->get_class().get_name(), "FlxPool_flixel_math_FlxPoint");
  w->put();
}

// At exit the pools' static handles are destroyed before statics of other
// files, whose teardown (the bitmap cache destroying its graphics) still
// hands points and rectangles back: the pools must outlive their handles.
TEST(FlxPoint, PointsAndRectsStillPoolOnceTheStaticHandlesAreGone) {
  // These local handles keep the pools inspectable and allow them to be put back at the end.
  Ref<flixel::util::FlxPool<FlxPoint>> points = FlxPoint::_pool;
  Ref<flixel::util::FlxPool<FlxRect>> rects = FlxRect::_pool;
  FlxPoint::_pool = nullptr;
  FlxRect::_pool = nullptr;
  // Taking points must work with the handles already empty.
  Ref<FlxPoint> p = FlxPoint::get(1, 2);
  Ref<FlxRect> r = FlxRect::get(1, 2, 3, 4);
  // Read after both objects were taken, so the two returns below add exactly one to each pool.
  int pointsBefore = points->get_length();
  int rectsBefore = rects->get_length();
  p->put();
  r->put();
  EXPECT_EQ(points->get_length(), pointsBefore + 1);
  EXPECT_EQ(rects->get_length(), rectsBefore + 1);
  // Receiving p again shows that get() and put() still use one and the same pool.
  EXPECT_EQ(FlxPoint::get().get(), p.get());
  // Tests that run afterwards read these handles directly and would otherwise find them null.
  FlxPoint::_pool = points;
  FlxRect::_pool = rects;
}

TEST(FlxCallbackPoint, OneCallbackServesEveryChange) {
  int calls = 0;
  Ref<FlxPoint> seen;
  // The callback captures calls and seen by reference. Both are declared before p and therefore
  // outlive it.
  auto p = make<FlxCallbackPoint>(Callable::from([&](Ref<FlxPoint> point) {
    ++calls;
    seen = point;
  }));
  EXPECT_EQ(calls, 0);  // construction runs no callback
  p->set_x(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, p);
  // Drops the extra reference to the point that the callback stored.
  seen = nullptr;
  p->set(1, 2);
  EXPECT_EQ(calls, 4);  // after x, after y, after both
  Reflection::setField(*p, "y", 9.0);  // writes by name go through the setter
  EXPECT_EQ(calls, 5);
  seen = nullptr;

  int pooled = FlxPoint::get_pool()->get_length();
  // put() has no effect on a callback point. If it were pooled, a later FlxPoint::get() could hand
  // out a point that still runs these callbacks.
  p->put();
  EXPECT_FALSE(p->_inPool);
  EXPECT_EQ(FlxPoint::get_pool()->get_length(), pooled);

  // After destroy() the coordinates can still be written, but no callback runs, so the count stays
  // at 5.
  p->destroy();
  p->set(3, 4);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(p->x, 3);
}

TEST(FlxCallbackPoint, SeparateCallbacks) {
  std::string log;
  // The three callbacks serve x, y and the combined change, in that order.
  auto p = make<FlxCallbackPoint>(Callable::from([&](Ref<FlxPoint>) { log += "x"; }),
                                  Callable::from([&](Ref<FlxPoint>) { log += "y"; }),
                                  Callable::from([&](Ref<FlxPoint>) { log += "+"; }));
  p->set(1, 2);
  // add() notifies in the same sequence as set(): x, then y, then both once.
  p->add(1, 1);
  EXPECT_EQ(log, "xy+xy");
}
