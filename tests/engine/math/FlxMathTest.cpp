/*
 * Fixes the exact numeric results of the math, angle and velocity helpers, including their edge
 * cases and deliberate-looking inexactness. Small fake sprites and touches stand in for the real
 * objects, carrying just the fields and the one method the helpers use. Points come from a shared
 * pool: weak ones are released by the helper that receives them, strong ones by the test. Several
 * checks read the pool flag or length, so each point taken should be given back. The last test
 * repeats a few calls through Reflection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVelocity.h"
#include "engine/util/FlxDirectionFlags.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxAngle;
using flixel::math::FlxMath;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::math::FlxVelocity;
using flixel::util::FlxDirectionFlags;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
constexpr double kPi = std::numbers::pi;

// What the sprite helpers read and write of a sprite, object and touch.
struct FakeSprite {
  FakeSprite(double x, double y, double originX = 0, double originY = 0)
      : x(x), y(y), origin(FlxPoint::get(originX, originY)) {}
  // Returns the four pooled points, since dropping a handle alone is not the same as calling
  // put().
  ~FakeSprite() {
    for (auto& p : {origin, velocity, acceleration, maxVelocity}) p->put();
  }
  // Hands out a pooled point that the caller must put back. Only x is affected by scrolling here.
  Ref<FlxPoint> getScreenPosition() const { return FlxPoint::get(x - scrollX, y); }
  double x, y;
  double scrollX = 0;
  Ref<FlxPoint> origin;
  Ref<FlxPoint> velocity = FlxPoint::get(), acceleration = FlxPoint::get(), maxVelocity = FlxPoint::get();
  // RIGHT corresponds to angle 0.
  int32_t facing = FlxDirectionFlags::RIGHT;
};
struct FakeTouch {
  int32_t screenX, screenY;
};
}  // namespace

TEST(FlxMath, RoundingWrappingAndBounds) {
  struct Round {
    double value;
    int32_t precision;
    double expected;
  };
  // Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. 1.005 * 100 is
  // slightly below 100.5 in binary, so it rounds to 100 and yields 1. A negative precision acts
  // like 0.
  for (auto c : std::vector<Round>{{3.14159, 2, 3.14}, {2.5, 0, 3}, {-2.5, 0, -2}, {1.005, 2, 1}, {123.456, -1, 123}})
    EXPECT_EQ(FlxMath::roundDecimal(c.value, c.precision), c.expected) << c.value << " @" << c.precision;

  struct Wrap {
    int32_t value, min, max, expected;
  };
  // Both ends belong to the range, so 0..9 has 10 values: 25 leaves 5, and -25 + 30 is 5 as well.
  // For -5..5 the size is 11, so -7 becomes 4.
  for (auto c : std::vector<Wrap>{{-1, 0, 9, 9}, {10, 0, 9, 0}, {25, 0, 9, 5}, {-25, 0, 9, 5}, {-10, 0, 9, 0},
                                  {5, 0, 9, 5}, {3, 3, 3, 3}, {-7, -5, 5, 4}})
    EXPECT_EQ(FlxMath::wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
  try {
    // The size is 2 - 3 + 1 = 0, which makes the remainder undefined; wrap() reports it as a
    // runtime error rather than crashing.
    FlxMath::wrap(4, 3, 2);
    ADD_FAILURE() << "a range of 0 must fail";
  } catch (const platform::rt::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }

  struct MaxAdd {
    int32_t value, amount, max, min, expected;
  };
  // Fields run value, amount, max, min, with max ahead of min. 5 + 10 is cut to 12, and 5 - 10 is
  // raised to 0.
  for (auto c : std::vector<MaxAdd>{{5, 10, 12, 0, 12}, {5, -10, 12, 0, 0}, {5, -5, 12, 0, 0}, {5, 2, 12, 0, 7},
                                    {2147483647, 1, 12, 0, 0}})  // the 32-bit sum wraps below min
    EXPECT_EQ(FlxMath::maxAdd(c.value, c.amount, c.max, c.min), c.expected) << c.value << "+" << c.amount;

  // With crossed limits the upper one wins: 5 is first raised to 10, then lowered to 0. Swapping
  // the two steps would give 10.
  EXPECT_EQ(FlxMath::bound(5, 10, 0), 0);
  EXPECT_EQ(FlxMath::bound(5), 5);
  EXPECT_EQ(FlxMath::bound(-1, 0), 0);
  // An absent limit leaves that side open.
  EXPECT_EQ(FlxMath::bound(9, std::nullopt, 3), 3);
  EXPECT_TRUE(FlxMath::inBounds(3, 3, 3));
  EXPECT_FALSE(FlxMath::inBounds(2, 3, std::nullopt));
  EXPECT_TRUE(FlxMath::inBounds(2, std::nullopt, std::nullopt));
  // The ratio is not clamped, so 1.5 runs past the end: 10 + 1.5 * 10 = 25.
  EXPECT_EQ(FlxMath::lerp(10, 20, 1.5), 25);
  EXPECT_EQ(FlxMath::remapToRange(5, 0, 10, 100, 200), 150);
  // A source range of zero width divides by 0 in floating point and gives infinity, not an error.
  EXPECT_TRUE(std::isinf(FlxMath::remapToRange(5, 1, 1, 0, 1)));
}

TEST(FlxMath, SignsComparisonsAndIntegers) {
  // Zero, negative zero and NaN all count as positive, because none of them is less than 0. That
  // is also why 0 and -1 differ in sign below.
  EXPECT_EQ(FlxMath::signOf(0), 1);
  EXPECT_EQ(FlxMath::signOf(-0.0), 1);
  EXPECT_EQ(FlxMath::signOf(std::nan("")), 1);
  EXPECT_FALSE(FlxMath::sameSign(0, -1));
  EXPECT_TRUE(FlxMath::equal(1, 1.00000005));
  EXPECT_FALSE(FlxMath::equal(1, 1.0000002));
  EXPECT_FALSE(FlxMath::equal(1, 1.0000001));  // the difference is 1.0000000005838672e-7
  // The fraction is dropped towards zero before the parity test: -3.7 becomes -3, which is odd,
  // where flooring would give the even -4.
  EXPECT_TRUE(FlxMath::isOdd(-3.7));
  EXPECT_TRUE(FlxMath::isEven(2.9));
  EXPECT_FALSE(FlxMath::isOdd(-4));
  EXPECT_EQ(FlxMath::numericComparison(1, 2), -1);
  EXPECT_EQ(FlxMath::numericComparison(2, 1), 1);
  // NaN is neither less nor greater than 1, so it compares as equal. A sort using this comparison
  // has no consistent order once NaN is present.
  EXPECT_EQ(FlxMath::numericComparison(std::nan(""), 1), 0);
  // The lowest 32-bit integer has no positive counterpart and comes back unchanged, so the result
  // of absInt can be negative. It is spelled as a subtraction because 2147483648 does not fit an
  // int.
  EXPECT_EQ(FlxMath::absInt(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(FlxMath::absInt(-5), 5);
  EXPECT_EQ(FlxMath::maxInt(3, -3), 3);
  EXPECT_EQ(FlxMath::minInt(3, -3), -3);
  // This is the smallest positive double, not the most negative one.
  EXPECT_EQ(FlxMath::MIN_VALUE_FLOAT, std::numeric_limits<double>::denorm_min());
  // One above the lowest 32-bit value, so negating it does not overflow.
  EXPECT_EQ(FlxMath::MIN_VALUE_INT, -2147483647);

  struct Decimals {
    double n;
    int32_t expected;
  };
  // Counts digits after the decimal point and ignores the sign. 1e-7 reports 0, so the count
  // cannot be relied on for very small numbers.
  for (auto c : std::vector<Decimals>{{1.25, 2}, {3, 0}, {0.1, 1}, {1e-7, 0}, {-2.5, 1}})
    EXPECT_EQ(FlxMath::getDecimals(c.n), c.expected) << c.n;
}

TEST(FlxMath, FastSineAndCosine) {
  EXPECT_NEAR(FlxMath::fastSin(kPi / 2), 1, 1e-10);
  EXPECT_NEAR(FlxMath::fastSin(kPi / 6), 0.5, 1e-10);
  // The approximation is pinned, not the true sine of about 0.7071068. Replacing it with std::sin
  // would fail here.
  EXPECT_NEAR(FlxMath::fastSin(kPi / 4), 0.7078125, 1e-9);
  EXPECT_NEAR(FlxMath::fastCos(0), 1, 1e-9);
  // Arguments beyond pi are brought back into one period first; the true sine of 10 is about
  // -0.5440211.
  EXPECT_NEAR(FlxMath::fastSin(10), -0.5442186, 1e-7);
  EXPECT_NEAR(FlxMath::fastSin(-10), 0.5442186, 1e-7);
  // Sweeps one full period to bound the error; at pi / 4 it is already about 0.0007.
  for (double n = -kPi; n <= kPi; n += 0.01) EXPECT_NEAR(FlxMath::fastSin(n), std::sin(n), 0.0012) << n;
}

TEST(FlxMath, PointInRectanglesIncludesEdges) {
  auto r = FlxRect::weak(0, 0, 10, 10);
  EXPECT_TRUE(FlxMath::pointInFlxRect(10, 10, r));
  EXPECT_FALSE(r->_inPool);  // not released
  EXPECT_FALSE(FlxMath::pointInFlxRect(10.5, 0, r));
  r->put();
  platform::geom::Rectangle flash(1, 1, 2, 2);
  // The rectangle spans 1 to 3 on both axes, so (3, 3) is its far corner.
  EXPECT_TRUE(FlxMath::pointInRectangle(3, 3, &flash));
  EXPECT_FALSE(FlxMath::pointInRectangle(0.9, 3, &flash));
  // A width of 0 still contains the points on its line, because both edges are included.
  EXPECT_TRUE(FlxMath::pointInCoordinates(0, 5, 0, 0, 0, 5));
}

TEST(FlxMath, SpriteDistancesUseThePivotAndTruncate) {
  // The pivot is position plus origin. The gap of 249.9 is cut to 249, not rounded to 250.
  FakeSprite a(0, 0, 1, 1), b(250.9, 1, 0, 0);
  EXPECT_EQ(FlxMath::distanceBetween(&a, &b), 249);  // pivot (1, 1) to (250.9, 1)
  EXPECT_TRUE(FlxMath::isDistanceWithin(&a, &b, 250));
  FakeSprite c(3, 4);
  FakeSprite o(0, 0);
  // The 3-4-5 triangle puts the distance exactly on the limit. The comparison is strict unless the
  // last argument asks for the limit itself to count.
  EXPECT_FALSE(FlxMath::isDistanceWithin(&o, &c, 5));
  EXPECT_TRUE(FlxMath::isDistanceWithin(&o, &c, 5, true));

  auto weak = FlxPoint::weak(3, 4);
  EXPECT_EQ(FlxMath::distanceToPoint(&o, weak), 5);
  // The helper released the weak argument; the strong point below survives the same kind of call
  // and must be put back by hand.
  EXPECT_TRUE(weak->_inPool);
  auto strong = FlxPoint::get(3, 4);
  EXPECT_TRUE(FlxMath::isDistanceToPointWithin(&o, strong, 5, true));
  EXPECT_FALSE(strong->_inPool);
  strong->put();

  FakeTouch touch{6, 8};
  EXPECT_EQ(FlxMath::distanceToTouch(&o, &touch), 10);
  EXPECT_FALSE(FlxMath::isDistanceToTouchWithin(&o, &touch, 10));
}

TEST(FlxAngle, ConversionsAndFacings) {
  // Whole turns are removed until the angle lies in -180..180. Both ends are kept, so 180 and -180
  // stay distinct although they point the same way.
  EXPECT_EQ(FlxAngle::wrapAngle(540), 180);
  EXPECT_EQ(FlxAngle::wrapAngle(-540), -180);
  EXPECT_EQ(FlxAngle::wrapAngle(181), -179);
  EXPECT_EQ(FlxAngle::wrapAngle(-180), -180);
  EXPECT_DOUBLE_EQ(FlxAngle::asDegrees(kPi), 180);
  EXPECT_DOUBLE_EQ(FlxAngle::asRadians(180), kPi);

  struct Facing {
    int32_t facing;
    double degrees;
  };
  using F = FlxDirectionFlags;
  // Screen y grows downwards, hence -90 for up. Opposite or empty masks are not among the eight
  // facings and fall back to 0.
  for (auto c : std::vector<Facing>{{F::LEFT, 180}, {F::RIGHT, 0}, {F::UP, -90}, {F::DOWN, 90},
                                    {F::UP | F::LEFT, -135}, {F::UP | F::RIGHT, -45}, {F::DOWN | F::LEFT, 135},
                                    {F::DOWN | F::RIGHT, 45}, {F::WALL, 0}, {F::ANY, 0}, {0, 0}}) {
    EXPECT_EQ(FlxAngle::angleFromFacing(c.facing, true), c.degrees) << c.facing;
    // Radians are the default. The comparison is exact, and grouping the product differently could
    // change its last bit.
    EXPECT_EQ(FlxAngle::angleFromFacing(c.facing), c.degrees * (kPi / 180)) << c.facing;
  }

  auto polar = FlxAngle::getPolarCoords(0, 0);
  EXPECT_EQ(polar->x, 0);
  EXPECT_EQ(polar->y, 0);
  // Passing a point fills it instead of taking another from the pool. x receives the radius and y
  // the angle in degrees.
  FlxAngle::getPolarCoords(0, -2, polar);
  EXPECT_EQ(polar->x, 2);
  EXPECT_DOUBLE_EQ(polar->y, -90);
  auto cart = FlxAngle::getCartesianCoords(2, 90);
  // The cosine of 90 degrees in floating point is tiny but not 0, so a tolerance is needed.
  EXPECT_NEAR(cart->x, 0, 1e-15);
  EXPECT_NEAR(cart->y, 2, 1e-15);
  polar->put();
  cart->put();
}

TEST(FlxAngle, AnglesToSpritesPointsAndTouches) {
  FakeSprite a(0, 0, 1, 1), b(1, 5, 0, 0);
  // The pivot of a is (1, 1) and b lies at (1, 5), straight below it, which is 90 with y pointing
  // down.
  EXPECT_DOUBLE_EQ(FlxAngle::angleBetween(&a, &b, true), 90);
  auto target = FlxPoint::weak(0, 1);
  EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenPoint(&a, target, true), 180);
  EXPECT_TRUE(target->_inPool);

  FakeSprite scrolled(10, 10);
  scrolled.scrollX = 10;  // screen position (0, 10)
  FakeTouch touch{0, 0};
  FlxPoint::get_pool()->preAllocate(1);  // so the scratch point comes from the pool, whatever ran before
  int pooled = FlxPoint::get_pool()->get_length();
  EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenTouch(&scrolled, &touch, true), -90);
  EXPECT_EQ(FlxPoint::get_pool()->get_length(), pooled);  // the screen position went straight back
  // A null sprite gives angle 0. The cast supplies the sprite type, which cannot be deduced from a
  // bare nullptr.
  EXPECT_EQ(FlxAngle::angleToScreen(static_cast<FakeSprite*>(nullptr), 5, 5), 0);
}

TEST(FlxVelocity, ComputeVelocity) {
  struct Case {
    double velocity, acceleration, drag, max, elapsed, expected;
  };
  // Drag pulls towards 0 and stops there: 30 - 50 gives 0, not -20. It is scaled by elapsed time,
  // so 100 - 50 * 0.5 is 75, and it is skipped while there is acceleration. A max of 0 means no
  // cap. A negative max turns 5 into -10, yet a velocity of 0 stays 0.
  for (auto c : std::vector<Case>{{100, 0, 50, 0, 1, 50},   {30, 0, 50, 0, 1, 0},     {-30, 0, 50, 0, 1, 0},
                                  {-100, 0, 50, 0, 1, -50}, {100, 0, 50, 0, 0.5, 75}, {50, 0, 100, 0, 0.5, 0},
                                  {0, 10, 1000, 0, 1, 10},  {500, 0, 0, 100, 1, 100}, {-500, 0, 0, 100, 1, -100},
                                  {500, 0, 0, 0, 1, 500},   {5, 0, 0, -10, 1, -10},   {0, 0, 0, -10, 1, 0}})
    EXPECT_EQ(FlxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.expected)
        << c.velocity << " " << c.acceleration << " " << c.drag << " " << c.max << " " << c.elapsed;
  // NaN acceleration is not taken for zero; it spreads into the result.
  EXPECT_TRUE(std::isnan(FlxVelocity::computeVelocity(1, std::nan(""), 0, 0, 1)));
}

TEST(FlxVelocity, VelocitiesFromAnglesAndFacings) {
  auto v = FlxVelocity::velocityFromAngle(90, 100);
  EXPECT_EQ(v->x, 6.123233995736766e-15);  // the cosine is not rounded to 0
  EXPECT_EQ(v->y, 100);
  v->put();
  FakeSprite s(0, 0);
  s.facing = FlxDirectionFlags::WALL;  // not one of the eight: angle 0
  auto f = FlxVelocity::velocityFromFacing(&s, 30);
  EXPECT_EQ(f->x, 30);
  EXPECT_EQ(f->y, 0);
  f->put();
}

TEST(FlxVelocity, SteeringSetsVelocityOrAcceleration) {
  FakeSprite source(0, 0), dest(250.9, 0);
  FlxVelocity::moveTowardsObject(&source, &dest, 60, 500);  // distance 250 over 0.5 s
  EXPECT_EQ(source.velocity->x, 500);
  EXPECT_EQ(source.velocity->y, 0);
  // Without a time the speed applies, and its default is 60.
  FlxVelocity::moveTowardsObject(&source, &dest);
  EXPECT_EQ(source.velocity->x, 60);

  auto target = FlxPoint::weak(0, 100);
  // A time overrides the speed of 60: 100 pixels in 1000 ms is 100 per second.
  FlxVelocity::moveTowardsPoint(&source, target, 60, 1000);
  EXPECT_TRUE(target->_inPool);
  EXPECT_NEAR(source.velocity->x, 0, 1e-12);
  EXPECT_EQ(source.velocity->y, 100);

  FakeTouch touch{0, 20};
  FlxVelocity::moveTowardsTouch(&source, &touch, 10);
  EXPECT_NEAR(source.velocity->y, 10, 1e-12);

  // Recognisable values show whether the next call touches velocity; its final false asks for it
  // to be kept.
  source.velocity->set(7, 8);
  FlxVelocity::accelerateFromAngle(&source, 0, 100, 200, false);
  EXPECT_EQ(source.velocity->x, 7);
  EXPECT_EQ(source.acceleration->x, 100);
  EXPECT_EQ(source.acceleration->y, 0);
  // The maximum is split along the angle like the acceleration, so at angle 0 the whole 200 goes
  // to x.
  EXPECT_EQ(source.maxVelocity->x, 200);
  EXPECT_EQ(source.maxVelocity->y, 0);

  auto weak = FlxPoint::weak(0, 50);
  FlxVelocity::accelerateTowardsPoint(&source, weak, 10, 20);
  EXPECT_TRUE(weak->_inPool);
  // With the last argument left out, the old velocity is cleared before accelerating.
  EXPECT_EQ(source.velocity->x, 0);
  EXPECT_EQ(source.velocity->y, 0);
  EXPECT_NEAR(source.acceleration->y, 10, 1e-12);
  EXPECT_NEAR(source.maxVelocity->y, 20, 1e-12);
}

TEST(FlxMath, ReachableByName) {
  auto cls = Reflection::resolveClass("flixel.math.FlxMath");
  ASSERT_TRUE(cls);
  EXPECT_EQ(Reflection::getStatic(*cls, "MAX_VALUE_INT").asInt(), 2147483647);
  auto bound = Reflection::getStatic(*cls, "bound").asCallable();
  // A null Value in the middle stands for an omitted lower limit, and a shorter argument list
  // leaves out both limits.
  EXPECT_EQ(bound(5.0, Value(), 3.0).asFloat(), 3);
  EXPECT_EQ(bound(5.0).asFloat(), 5);
  auto wrap = Reflection::getStatic(*cls, "wrap").asCallable();
  EXPECT_EQ(wrap(-25, 0, 9).asInt(), 5);
  auto velocity = Reflection::resolveClass("flixel.math.FlxVelocity");
  ASSERT_TRUE(velocity);
  EXPECT_EQ(Reflection::getStatic(*velocity, "computeVelocity").asCallable()(100.0, 0.0, 50.0, 0.0, 0.5).asFloat(), 75);
  auto angle = Reflection::resolveClass("flixel.math.FlxAngle");
  ASSERT_TRUE(angle);
  EXPECT_EQ(Reflection::getStatic(*angle, "TO_DEG").asFloat(), 180 / kPi);
}
