// Motion and path tweens: courses, durations, the one-update lag, the
// immovable flag, degenerate courses and the path errors.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/tweens/TweenTestSupport.h"

namespace {

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::tweens::FlxTween;
using namespace flixel::tweens::motion;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;

// Checks tweens that carry an object along a line, circle, curve or chain of points. Each test
// compares two positions: the one the motion has computed and the one its object has been given,
// which trails by an update for single motions but not for paths. Courses are given either a
// duration or a speed, and the speed cases derive the duration from the measured length. Further
// tests cover courses without length, lists of points that cannot form a path, and creation
// through reflection.
struct MotionTweensTest : tweentest::TweenFixture {};

using testsupport::errorOf;

// Creates new point objects on every call, so no two paths in these tests share a point.
std::vector<Ref<FlxPoint>> points(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<Ref<FlxPoint>> out;
  for (auto [x, y] : xy) out.push_back(make<FlxPoint>(x, y));
  return out;
}

TEST_F(MotionTweensTest, LinearMotionLagsOneUpdateUntilTheLast) {
  auto object = make<FlxObject>();
  // The closing false makes the 10 a speed. The course is 50 long, from 30 and 40 as the sides of
  // a right triangle, so it takes 50 / 10 = 5 seconds.
  auto motion = FlxTween::linearMotion(object, 0, 0, 30, 40, 10, false);
  EXPECT_DOUBLE_EQ(motion->get_distance(), 50);
  EXPECT_DOUBLE_EQ(motion->duration, 5);
  EXPECT_TRUE(object->immovable);

  manager->update(2.5);
  EXPECT_DOUBLE_EQ(motion->x, 15);
  EXPECT_DOUBLE_EQ(object->x, 0) << "placed where the previous update left the course";
  // After 3.5 seconds the motion itself is further on, but the object receives the 15 worked out
  // at 2.5 seconds.
  manager->update(1);
  EXPECT_DOUBLE_EQ(object->x, 15);
  // 5.5 seconds pass the end. Here the lag must be given up, or the object would stop short of its
  // goal.
  manager->update(2);
  EXPECT_DOUBLE_EQ(object->x, 30) << "the last update places it on the end";
  EXPECT_DOUBLE_EQ(object->y, 40);
  EXPECT_FALSE(object->immovable) << "the flag comes back at the end";

  auto fixed = make<FlxObject>();
  // Set before the motion begins, so that the end has to restore the earlier value; simply
  // clearing the flag would fail here.
  fixed->immovable = true;
  FlxTween::linearMotion(fixed, 0, 0, 1, 1, 1);
  manager->update(2);
  EXPECT_TRUE(fixed->immovable);
}

TEST_F(MotionTweensTest, CircularMotionMakesOneTurn) {
  struct Case {
    bool clockwise;
    double quarterX, quarterY;
  };
  // Starting at 90 degrees means the top of the circle, (100, 50), as y grows downwards. After one
  // of four seconds, clockwise leads to the right side at x 150 and the other way to the left at x
  // 50.
  for (const Case& c : {Case{true, 150, 100}, Case{false, 50, 100}}) {
    auto object = make<FlxObject>();
    auto motion = manager->circularMotion(object, 100, 100, 50, 90, c.clockwise, 4);
    EXPECT_NEAR(motion->x, 100, 1e-9);
    EXPECT_NEAR(motion->y, 50, 1e-9);
    manager->update(1);
    EXPECT_NEAR(motion->x, c.quarterX, 1e-9);
    EXPECT_NEAR(motion->y, c.quarterY, 1e-9);
    manager->update(1);
    // Half a turn puts both directions at the bottom, so one expected value serves both.
    EXPECT_NEAR(motion->y, 150, 1e-9);
    manager->update(2);
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 50, 1e-9);
  }
  // With a speed of 100, the circumference of 2 * pi * 50 = 314.159 takes 3.14159 seconds.
  auto bySpeed = manager->circularMotion(make<FlxObject>(), 0, 0, 50, 0, true, 100, false);
  EXPECT_NEAR(bySpeed->duration, 3.14159, 1e-5);
  EXPECT_NEAR(bySpeed->get_circumference(), 314.159, 1e-3);
}

TEST_F(MotionTweensTest, CurvesAndTheirLengths) {
  auto object = make<FlxObject>();
  auto arch = manager->quadMotion(object, 0, 0, 50, 100, 100, 0, 1, false);
  EXPECT_NEAR(arch->get_distance(), 147.894, 1e-3);
  auto bend = manager->quadMotion(object, 0, 0, 0, 100, 100, 100);
  EXPECT_NEAR(bend->get_distance(), 162.323, 1e-3);

  // Degenerate curves get their true finite length.
  struct Degenerate {
    double cx, cy, length;
  };
  // The control point lies on the middle of the line, on its start and on its end. In each case
  // the curve is the straight line from 0 to 100, so the length must be 100.
  for (const Degenerate& d : {Degenerate{50, 0, 100}, Degenerate{0, 0, 100}, Degenerate{100, 0, 100}}) {
    double length = QuadMotion::curveLength(0, 0, d.cx, d.cy, 100, 0);
    EXPECT_NEAR(length, d.length, 1e-6) << d.cx;
  }
  EXPECT_DOUBLE_EQ(QuadMotion::curveLength(5, 5, 5, 5, 5, 5), 0);
  // A length of 0 at speed 10 gives a duration of 0, which must still place the object.
  auto still = manager->quadMotion(object, 5, 5, 5, 5, 5, 5, 10, false);
  EXPECT_EQ(still->duration, 0);
  manager->update(0.01);
  EXPECT_DOUBLE_EQ(object->x, 5) << "a course of no length ends at once, on its point";

  auto cubic = manager->cubicMotion(make<FlxObject>(), 0, 0, 10, 20, 30, 40, 80, 0, 2);
  manager->update(1);
  // Halfway, the four points of a cubic curve weigh 1, 3, 3 and 1 eighths: (0 + 30 + 90 + 80) / 8
  // = 25 for x, and (60 + 120) / 8 = 22.5 for y.
  EXPECT_NEAR(cubic->x, (0 + 3 * 10 + 3 * 30 + 80) / 8.0, 1e-9);
  EXPECT_NEAR(cubic->y, (0 + 3 * 20 + 3 * 40 + 0) / 8.0, 1e-9);
}

TEST_F(MotionTweensTest, MotionsAnswerForTheirObject) {
  auto object = make<FlxObject>();
  auto motion = manager->linearMotion(object, 0, 0, 10, 10);
  std::string x = "x", angle = "angle";
  // The field is passed by pointer, and null asks about the object as a whole.
  EXPECT_TRUE(motion->isTweenOf(object, &x));
  EXPECT_TRUE(motion->isTweenOf(object, nullptr));
  EXPECT_FALSE(motion->isTweenOf(object, &angle));
  EXPECT_FALSE(motion->isTweenOf(make<FlxObject>(), nullptr));
  // Naming one coordinate ends the whole motion, since x and y are not separate tweens.
  manager->cancelTweensOf(object, {"y"});
  EXPECT_TRUE(manager->_tweens.empty());

  // Without an object a motion runs its course and moves nothing.
  auto loose = manager->linearMotion(nullptr, 0, 0, 10, 0, 1);
  manager->update(2);
  EXPECT_DOUBLE_EQ(loose->x, 10);
}

TEST_F(MotionTweensTest, LinearPathSharesTimeByLength) {
  auto object = make<FlxObject>();
  auto path = manager->linearPath(object, points({{0, 0}, {100, 0}, {100, 100}}), 50, false);
  EXPECT_DOUBLE_EQ(path->distance, 200);
  EXPECT_DOUBLE_EQ(path->duration, 4);
  // Each point gets the share of the whole length at which it is reached: 0, 100 and 200 out of
  // 200.
  EXPECT_EQ(path->_pointT, (std::vector<double>{0, 0.5, 1}));
  manager->update(1);
  EXPECT_DOUBLE_EQ(object->x, 50) << "a path places its object on every update";
  EXPECT_DOUBLE_EQ(object->y, 0);
  // Three of four seconds cover 150 units: the full first leg of 100 and 50 of the second.
  manager->update(2);
  EXPECT_DOUBLE_EQ(object->x, 100);
  EXPECT_DOUBLE_EQ(object->y, 50);
  // Too large an index wraps as well: 4 with three points gives 1.
  EXPECT_EQ(path->getPoint(4), path->points[1]);
  EXPECT_EQ(path->getPoint(-1), path->points[2]) << "a negative index wraps into the list";

  auto back = manager->linearPath(make<FlxObject>(), points({{0, 0}, {100, 0}, {100, 100}}), 4,
                                  true, Record::of({{"type", FlxTween::BACKWARD | FlxTween::ONESHOT}}));
  // A backward path begins at the last point, so its index starts at the top of the list.
  EXPECT_EQ(back->_index, 2);
  manager->update(0.001);
  // By now it has moved 200 * 0.001 / 4 = 0.05 units, which the loose tolerances allow for.
  EXPECT_NEAR(back->x, 100, 0.1);
  EXPECT_NEAR(back->y, 100, 0.5);
  manager->update(2.999);
  // After 3 seconds it has come back 150 of 200 units, which leaves it 50 from the start on the
  // first leg.
  EXPECT_NEAR(back->x, 50, 1e-6);

  // Repeated points and a course of no length stay defined.
  auto repeated = manager->linearPath(make<FlxObject>(), points({{0, 0}, {0, 0}, {10, 0}}), 1);
  // The first leg has no length and so takes no time; half of the remaining 10 is 5.
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(repeated->x, 5);
  auto nowhere = manager->linearPath(make<FlxObject>(), points({{3, 3}, {3, 3}}), 10, false);
  EXPECT_EQ(nowhere->duration, 0);
  // With a total length of 0 the shares cannot come from a division, yet the table must still run
  // from 0 to 1.
  EXPECT_EQ(nowhere->_pointT, (std::vector<double>{0, 1}));
  manager->update(0.1);
  EXPECT_DOUBLE_EQ(nowhere->x, 3);
}

TEST_F(MotionTweensTest, QuadPathChainsCurves) {
  auto object = make<FlxObject>();
  // Five points make two curves that share (100, 100): each curve after the first adds a control
  // point and an end point. Both have the same length, so the joint is reached at half time.
  auto path = manager->quadPath(object, points({{0, 0}, {0, 100}, {100, 100}, {200, 100}, {200, 0}}), 2);
  ASSERT_EQ(path->_curveD.size(), 2u);
  EXPECT_NEAR(path->_curveD[0], 162.323, 1e-3);
  EXPECT_NEAR(path->_curveD[1], 162.323, 1e-3);
  EXPECT_EQ(path->_curveT, (std::vector<double>{0, 0.5, 1}));
  manager->update(1);
  EXPECT_NEAR(object->x, 100, 1e-9);
  EXPECT_NEAR(object->y, 100, 1e-9);
  manager->update(1);
  EXPECT_DOUBLE_EQ(object->x, 200);
  EXPECT_DOUBLE_EQ(object->y, 0);

  // Never added to the manager's list, so only its tables are examined and it does not run.
  auto grown = make<QuadPath>(nullptr, manager);
  grown->addPoint(0, 0)->addPoint(1, 1)->addPoint(2, 0);
  grown->setMotion(1);
  EXPECT_EQ(grown->_curveT, (std::vector<double>{0, 1}));
  grown->addPoint(3, 1)->addPoint(4, 0);
  grown->setMotion(1);
  // Three points gave one curve and five give (5 - 1) / 2 = 2, so setMotion must not keep its
  // earlier tables.
  EXPECT_EQ(grown->_numSegs, 2) << "points added later rebuild the tables";
}

TEST_F(MotionTweensTest, PathErrorsHaveExactTexts) {
  EXPECT_EQ(errorOf([] { make<LinearPath>()->getPoint(0); }), "No points have been added to the path yet.");
  EXPECT_EQ(errorOf([] { make<QuadPath>()->getPoint(0); }), "No points have been added to the path yet.");
  EXPECT_EQ(errorOf([&] { manager->linearPath(make<FlxObject>(), points({{0, 0}})); }),
            "A LinearPath must have at least 2 points to operate.");
  // The text is compared letter by letter, so it has to stay as it is thrown. One message covers
  // both an even number of points and too few of them.
  const std::string odd = "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
  EXPECT_EQ(errorOf([&] { manager->quadPath(make<FlxObject>(), points({{0, 0}, {1, 1}, {2, 2}, {3, 3}})); }), odd);
  EXPECT_EQ(errorOf([&] { manager->quadPath(make<FlxObject>(), points({{0, 0}})); }), odd);
}

TEST_F(MotionTweensTest, CreatorsReachedByName) {
  auto object = make<FlxObject>();
  // Passes only the first five arguments; the remaining ones must be filled in by the call.
  platform::rt::Value args[] = {platform::rt::Value(object), platform::rt::Value(0.0), platform::rt::Value(0.0),
                                platform::rt::Value(10.0), platform::rt::Value(0.0)};
  platform::rt::Value made = platform::rt::Reflection::callMethod(*manager, "linearMotion", args);
  EXPECT_TRUE(dynamic_cast<LinearMotion*>(made.asObject().get()));
  EXPECT_EQ(manager->_tweens.size(), 1u);
  EXPECT_TRUE(platform::rt::Reflection::createInstance("flixel.tweens.motion.QuadPath"));
}

}  // namespace
