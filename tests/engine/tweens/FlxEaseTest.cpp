// The easing curves: their values at the midpoint and the ends, and access by name.

#include "engine/tweens/FlxEase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace {

using flixel::tweens::EaseFunction;
using flixel::tweens::FlxEase;

// Drives the easing functions directly, as plain functions from a time to an eased value, with no
// tween or manager involved. One shared table pairs names with functions and feeds both the
// end-value test and the lookup test, so a row added there is checked by both. Midpoints and
// second-half values sit in case tables of their own, since they need hand-worked results. The
// lookup test also changes a static constant that the elastic curves read, and must put it back
// for the tests that follow.
struct Curve {
  const char* name;
  EaseFunction fn;
};

// Built on the first call and then returned by reference, so both callers walk the same rows. The
// name in a row is also the key passed to byName, so it has to match the lookup's spelling
// exactly.
const std::vector<Curve>& allCurves() {
  static const std::vector<Curve> curves = {
      {"linear", FlxEase::linear},
      {"quadIn", FlxEase::quadIn},
      {"quadOut", FlxEase::quadOut},
      {"quadInOut", FlxEase::quadInOut},
      {"cubeIn", FlxEase::cubeIn},
      {"cubeOut", FlxEase::cubeOut},
      {"cubeInOut", FlxEase::cubeInOut},
      {"quartIn", FlxEase::quartIn},
      {"quartOut", FlxEase::quartOut},
      {"quartInOut", FlxEase::quartInOut},
      {"quintIn", FlxEase::quintIn},
      {"quintOut", FlxEase::quintOut},
      {"quintInOut", FlxEase::quintInOut},
      {"smoothStepIn", FlxEase::smoothStepIn},
      {"smoothStepOut", FlxEase::smoothStepOut},
      {"smoothStepInOut", FlxEase::smoothStepInOut},
      {"smootherStepIn", FlxEase::smootherStepIn},
      {"smootherStepOut", FlxEase::smootherStepOut},
      {"smootherStepInOut", FlxEase::smootherStepInOut},
      {"sineIn", FlxEase::sineIn},
      {"sineOut", FlxEase::sineOut},
      {"sineInOut", FlxEase::sineInOut},
      {"bounceIn", FlxEase::bounceIn},
      {"bounceOut", FlxEase::bounceOut},
      {"bounceInOut", FlxEase::bounceInOut},
      {"circIn", FlxEase::circIn},
      {"circOut", FlxEase::circOut},
      {"circInOut", FlxEase::circInOut},
      {"expoIn", FlxEase::expoIn},
      {"expoOut", FlxEase::expoOut},
      {"expoInOut", FlxEase::expoInOut},
      {"backIn", FlxEase::backIn},
      {"backOut", FlxEase::backOut},
      {"backInOut", FlxEase::backInOut},
      {"elasticIn", FlxEase::elasticIn},
      {"elasticOut", FlxEase::elasticOut},
      {"elasticInOut", FlxEase::elasticInOut},
  };
  return curves;
}

// In and Out rows mirror each other around the middle: 0.234375 + 0.765625 = 1 for bounce, and
// -0.0876975 + 1.0876975 = 1 for back. If only one value of such a pair changes, the two
// directions no longer match.
TEST(FlxEase, MidpointValues) {
  struct Case {
    EaseFunction fn;
    double expected;
    const char* name;
  };
  const Case cases[] = {
      {FlxEase::quadIn, 0.25, "quadIn"},
      {FlxEase::quadOut, 0.75, "quadOut"},
      {FlxEase::quadInOut, 0.5, "quadInOut"},
      {FlxEase::cubeInOut, 0.5, "cubeInOut"},
      {FlxEase::quintInOut, 0.5, "quintInOut"},
      {FlxEase::smoothStepIn, 0.3125, "smoothStepIn"},
      {FlxEase::smoothStepOut, 0.6875, "smoothStepOut"},
      {FlxEase::smootherStepIn, 0.20703125, "smootherStepIn"},
      {FlxEase::bounceIn, 0.234375, "bounceIn"},
      {FlxEase::bounceOut, 0.765625, "bounceOut"},
      {FlxEase::backOut, 1.0876975, "backOut"},
      {FlxEase::backIn, -0.0876975, "backIn"},
      {FlxEase::expoIn, 0.03125, "expoIn"},
      {FlxEase::sineOut, std::sqrt(2.0) / 2, "sineOut"},
      {FlxEase::elasticInOut, 0.5, "elasticInOut"},
  };
  // The tolerance is tight enough that rounded literals would fail, so the back values carry all
  // their digits.
  for (const Case& c : cases) EXPECT_NEAR(c.fn(0.5), c.expected, 1e-12) << c.name;
}

// The curves that count from the end: their second halves step back from 1 first.
TEST(FlxEase, CurvesCountedFromTheEnd) {
  struct Case {
    EaseFunction fn;
    // The time differs by row because an InOut curve only enters its second half after 0.5, while
    // an Out curve already counts from the end at 0.5. For quadInOut at 0.75 the result is 1 - 2 *
    // 0.25 * 0.25 = 0.875; for cubeOut at 0.5 it is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    double t;
    double expected;
    const char* name;
  };
  const Case cases[] = {
      {FlxEase::quadInOut, 0.75, 0.875, "quadInOut"},
      {FlxEase::cubeOut, 0.5, 0.875, "cubeOut"},
      {FlxEase::cubeInOut, 0.75, 0.9375, "cubeInOut"},
      {FlxEase::quartOut, 0.5, 0.9375, "quartOut"},
      {FlxEase::quintOut, 0.5, 0.96875, "quintOut"},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.fn(c.t), c.expected, 1e-12) << c.name;
}

TEST(FlxEase, EndsAndTheirExceptions) {
  struct End {
    const char* name;
    double at0;
    double at1;
  };
  // The exponential and elastic curves have no special case at the ends.
  const End exceptions[] = {{"expoIn", std::pow(2, -10), 1},
                            {"expoOut", 0, 1 - std::pow(2, -10)},
                            {"expoInOut", std::pow(2, -11), 1 - std::pow(2, -11)},
                            {"elasticIn", -std::pow(2, -10), 1},
                            {"elasticOut", 0, 1 + std::pow(2, -10)}};
  for (const Curve& curve : allCurves()) {
    // A curve is expected to run from exactly 0 to 1 unless the table above names it.
    double at0 = 0, at1 = 1;
    // Wrapping one side in std::string compares the text; two const char pointers would compare
    // addresses.
    for (const End& e : exceptions)
      if (std::string(e.name) == curve.name) at0 = e.at0, at1 = e.at1;
    // At 1e-9 the check still tells the smallest exception, 2^-11 or about 0.00049, from a true 0.
    EXPECT_NEAR(curve.fn(0), at0, 1e-9) << curve.name;
    EXPECT_NEAR(curve.fn(1), at1, 1e-9) << curve.name;
  }
  // 2^-10 is exact in binary, so strict equality is possible here.
  EXPECT_EQ(FlxEase::expoIn(0), 0.0009765625);
  // Past the end the circle has no real root, since 1 - 1.5 * 1.5 = -1.25, and the NaN comes
  // through instead of an error.
  EXPECT_TRUE(std::isnan(FlxEase::circIn(1.5)));
  EXPECT_EQ(FlxEase::linear(2), 2) << "nothing is clamped";
}

TEST(FlxEase, EveryCurveByName) {
  // The count is fixed by hand, so adding or dropping a row in allCurves means changing it too.
  EXPECT_EQ(allCurves().size(), 37u);
  for (const Curve& curve : allCurves()) {
    auto byName = FlxEase::byName(curve.name);
    // Fatal on purpose: the next line calls the result, which must not happen with an empty one.
    ASSERT_TRUE(byName) << curve.name;
    // Both sides must give the very same double, so no tolerance is used.
    EXPECT_EQ(byName(0.3).asFloat(), curve.fn(0.3)) << curve.name;
  }
  EXPECT_FALSE(FlxEase::byName("wobble"));

  // The constants are read at every call.
  double saved = FlxEase::ELASTIC_PERIOD;
  double before = FlxEase::elasticOut(0.3);
  FlxEase::ELASTIC_PERIOD = 0.8;
  // A failed EXPECT does not leave the test, so the line that restores the period still runs.
  EXPECT_NE(FlxEase::elasticOut(0.3), before);
  FlxEase::ELASTIC_PERIOD = saved;
}

}  // namespace
