/*
 * Checks a seeded random generator against an independent integer model of its sequence. lehmer
 * advances the model, unitAfter gives the fraction that the next draw works from, and stepsOf
 * tells how far one call moved the generator's seed. Many expectations compare doubles exactly, so
 * they hold only while the generator does the same arithmetic in the same order. The generators
 * start from fixed seeds, so a failure repeats; the one built without a seed is checked for its
 * range only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/FlxRandom.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxRandom;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
// The minimal-standard sequence in exact integer arithmetic.
int64_t lehmer(int64_t state) { return state * 48271 % 2147483647; }

// Steps taken by `draw`, found by walking the reference sequence.
int stepsOf(FlxRandom& random, const std::function<void()>& draw) {
  // The walk starts from the seed before the draw, so a result of 0 means the call left the
  // sequence alone. From seed 1, a draw that leaves 48271 is found at steps == 1.
  int64_t state = random.get_currentSeed();
  draw();
  int64_t after = random.get_currentSeed();
  // The limit keeps a seed that jumped elsewhere from sending the walk through about two billion
  // states. It ends in -1 instead, which matches no expected count.
  for (int steps = 0; steps < 64; ++steps) {
    if (state == after) return steps;
    state = lehmer(state);
  }
  return -1;
}

// Takes the state before the draw, not after it. A valid state is never 0 or the modulus, so the
// result lies strictly between 0 and 1.
double unitAfter(int64_t state) { return static_cast<double>(lehmer(state)) / 2147483647; }
}  // namespace

TEST(FlxRandom, ReproducesTheLehmerSequence) {
  FlxRandom random(1);
  EXPECT_EQ(random.generate(), 48271);
  int64_t state = 48271;
  // 48271 was already the first draw, so pass 0 checks the second one, hence the i + 2 in the
  // message. ASSERT stops at the first mismatch, since the draws after it would differ as well.
  for (int i = 0; i < 10000; ++i) {
    state = lehmer(state);
    ASSERT_EQ(random.generate(), static_cast<double>(state)) << "step " << i + 2;
  }
  EXPECT_EQ(random.get_currentSeed(), state);
  EXPECT_EQ(random.initialSeed, 1);

  random.set_initialSeed(1);  // restarts
  EXPECT_EQ(random.generate(), 48271);
  random.set_currentSeed(48271);  // jumps, keeping the initial seed
  EXPECT_EQ(random.generate(), static_cast<double>(lehmer(48271)));
  EXPECT_EQ(random.initialSeed, 1);

  // The product is about 1.04e14, well below 2^53, so a double holds it exactly. This state is the
  // modulus minus 1, and the next one is therefore 2147483647 - 48271 = 2147435376.
  random.set_currentSeed(2147483646);  // the largest product of a valid state
  EXPECT_EQ(random.generate(), static_cast<double>(lehmer(2147483646)));
  // fmod keeps the sign of its first operand, so the draw is -144813: generate does not bring a
  // bad state back into range.
  random.internalSeed = -3;  // a raw write the setters would have clamped
  EXPECT_EQ(random.generate(), std::fmod(-3 * 48271.0, 2147483647.0));
}

TEST(FlxRandom, SeedsAreClamped) {
  struct Case {
    int32_t seed, expected;
  };
  // Valid seeds run from 1 to 2147483646. Zero would repeat itself for ever, and 2147483647 is the
  // modulus, which leads to zero in one step. The fourth case is the lowest int32 value.
  for (auto c : std::vector<Case>{{0, 1}, {-5, 1}, {2147483647, 2147483646}, {-2147483647 - 1, 1}, {42, 42}}) {
    FlxRandom random(c.seed);
    EXPECT_EQ(random.initialSeed, c.expected) << c.seed;
    EXPECT_EQ(random.get_currentSeed(), c.expected) << c.seed;
  }
  FlxRandom unseeded;
  EXPECT_GE(unseeded.initialSeed, 1);
  EXPECT_LE(unseeded.initialSeed, 2147483646);
  EXPECT_EQ(unseeded.get_currentSeed(), unseeded.initialSeed);
  EXPECT_EQ(unseeded._twoPI, 2 * std::numbers::pi);
}

// The number of steps is part of the behaviour: one step more or less in any call would shift
// every later value drawn from the same seed.
TEST(FlxRandom, EveryDrawTakesItsKnownNumberOfSteps) {
  FlxRandom random(12345);
  // The lambdas capture these by reference, so they must outlive the loop below. The single weight
  // is shorter than the three objects on purpose: a start of 1 lies past its end.
  std::vector<double> empty, one{1.0};
  std::vector<std::string> three{"a", "b", "c"};
  struct Case {
    const char* name;
    std::function<void()> draw;
    int steps;
  };
  // The cases share one generator and run in this order. That matters for the last two, because
  // the first floatNormal call takes two steps and leaves a spare that the second returns without
  // drawing.
  std::vector<Case> cases{
      {"int()", [&] { random.int_(); }, 1},
      {"int(5, 5)", [&] { EXPECT_EQ(random.int_(5, 5), 5); }, 0},
      {"int(9, 3)", [&] { random.int_(9, 3); }, 1},
      {"float()", [&] { random.float_(); }, 1},
      {"float(2.5, 2.5)", [&] { EXPECT_EQ(random.float_(2.5, 2.5), 2.5); }, 0},
      {"bool(0)", [&] { EXPECT_FALSE(random.bool_(0)); }, 1},
      {"bool(100)", [&] { EXPECT_TRUE(random.bool_(100)); }, 1},
      {"sign()", [&] { random.sign(); }, 1},
      {"color()", [&] { random.color(); }, 4},
      {"color(alpha)", [&] { EXPECT_EQ(random.color(std::nullopt, std::nullopt, 128).get_alpha(), 128); }, 3},
      {"color(grey, min only)", [&] { random.color(FlxColor(0xFF000000u), std::nullopt, std::nullopt, true); }, 1},
      {"weightedPick([])", [&] { EXPECT_EQ(random.weightedPick(empty), 0); }, 0},
      {"weightedPick([0, 0])", [&] { EXPECT_EQ(random.weightedPick({0, 0}), 0); }, 0},
      {"getObject(one weight, start 1)", [&] { EXPECT_EQ(random.getObject(three, &one, 1), "b"); }, 0},
      {"getObject([])", [&] { EXPECT_EQ(random.getObject(std::vector<std::string>{}), ""); }, 0},
      {"floatNormal() first", [&] { random.floatNormal(); }, 2},
      {"floatNormal() second", [&] { random.floatNormal(); }, 0},
  };
  for (auto& c : cases) EXPECT_EQ(stepsOf(random, c.draw), c.steps) << c.name;
}

TEST(FlxRandom, RangesAndFormulas) {
  FlxRandom random(777);
  int64_t state = 777;
  // int(min, max): floor(u * span + lo).
  int32_t drawn = random.int_(3, 9);
  // For state 777 the fraction is 37506567 / 2147483647, about 0.01747; times the span of 7 plus 3
  // that is about 3.12, so 3 is drawn.
  EXPECT_EQ(drawn, static_cast<int32_t>(std::floor(unitAfter(state) * 7 + 3)));
  // The model has to follow each draw by hand, or the next expectation would be worked out from an
  // old state.
  state = lehmer(state);
  // int() returns the raw state.
  EXPECT_EQ(random.int_(), lehmer(state));
  state = lehmer(state);
  // float(min > max) swaps.
  EXPECT_EQ(random.float_(4, 2), unitAfter(state) * 2 + 2);

  for (int i = 0; i < 2000; ++i) {
    int32_t v = random.int_(9, 3);
    ASSERT_TRUE(v >= 3 && v <= 9) << v;
    int32_t wide = random.int_(flixel::math::FlxMath::MIN_VALUE_INT, flixel::math::FlxMath::MAX_VALUE_INT);
    ASSERT_GE(wide, flixel::math::FlxMath::MIN_VALUE_INT);
    std::vector<int32_t> none;
    // This range holds 2147483648 values, one more than an int32 can count, and an empty exclusion
    // list must not narrow it.
    int64_t general = random.int_(0, 2147483647, &none);
    ASSERT_TRUE(general >= 0 && general <= 2147483647);
    double f = random.float_(-1, 1);
    ASSERT_TRUE(f > -1 && f < 1) << f;
    ASSERT_EQ(random.weightedPick({0, 0, 5}), 2);
  }
}

TEST(FlxRandom, FloatNormalKeepsTheSecondValueInReserve) {
  FlxRandom random(99);
  // The first step gives the angle and the second the radius, so swapping the two would change
  // every result.
  double u1 = unitAfter(99), u2 = unitAfter(lehmer(99));
  double theta = u1 * (2 * std::numbers::pi);
  // u2 stays below 1, which keeps the argument of the logarithm above zero.
  double rho = std::sqrt(-2 * std::log(1 - u2));
  EXPECT_EQ(random.floatNormal(10, 2), 2 * rho * std::cos(theta) + 10);
  EXPECT_TRUE(random._hasFloatNormalSpare);
  EXPECT_EQ(random.floatNormal(0, 3), 3 * rho * std::sin(theta) + 0);  // the reserve serves any mean and deviation
  EXPECT_FALSE(random._hasFloatNormalSpare);
}

TEST(FlxRandom, WeightedPicksAndObjects) {
  FlxRandom random(2024);
  // [1, 1]: 0 when u < 0.5 (r < 1), else 1.
  for (int i = 0; i < 50; ++i) {
    // Read before the draw, because the pick itself moves the seed on.
    double u = unitAfter(random.get_currentSeed());
    EXPECT_EQ(random.weightedPick({1, 1}), u * 2 < 1 ? 0 : 1);
  }
  std::vector<int32_t> items{10, 20, 30};
  for (int i = 0; i < 50; ++i) {
    int32_t v = random.getObject(items, nullptr, 2, 0);  // bounds exchanged
    ASSERT_TRUE(v == 10 || v == 20 || v == 30);
  }
  std::vector<double> weights{0, 5, 0};
  EXPECT_EQ(random.getObject(items, &weights), 20);
  // The helper is static and so shared by all generators. The slice covers the whole list here, so
  // it equals the weights passed in.
  ASSERT_TRUE(FlxRandom::_arrayFloatHelper.has_value());
  EXPECT_EQ(*FlxRandom::_arrayFloatHelper, weights);
  std::vector<double> shortWeights{1};
  EXPECT_EQ(random.getObject(items, &shortWeights, 2), 30);  // empty slice: objects[start]
}

TEST(FlxRandom, ColoursStayWithinTheirBounds) {
  FlxRandom random(5);
  for (int i = 0; i < 200; ++i) {
    // The bytes run alpha, red, green, blue, so red lies between 0x20 and 0xE0 and alpha between
    // 0x10 and 0xF0.
    FlxColor grey = random.color(FlxColor(0x10203040u), FlxColor(0xF0E0D0C0u), std::nullopt, true);
    ASSERT_EQ(grey.get_red(), grey.get_green());
    ASSERT_EQ(grey.get_red(), grey.get_blue());
    ASSERT_TRUE(grey.get_red() >= 0x20 && grey.get_red() <= 0xE0);
    ASSERT_TRUE(grey.get_alpha() >= 0x10 && grey.get_alpha() <= 0xF0);
    FlxColor capped = random.color(std::nullopt, FlxColor(0x80402010u));
    ASSERT_LE(capped.get_red(), 0x40);
    ASSERT_LE(capped.get_blue(), 0x10);
    ASSERT_LE(capped.get_alpha(), 0x80);
  }
  EXPECT_EQ(random.color(std::nullopt, std::nullopt, 300).get_alpha(), 255);  // bounded like every channel
}

TEST(FlxRandom, ExclusionsSkipListedValuesAndFailWhenNothingIsLeft) {
  FlxRandom random(31337);
  std::vector<int32_t> twoOfThree{1, 2};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(random.int_(1, 3, &twoOfThree), 3);

  // Neither the order nor the repeated 2 may matter, and the bounds are passed in reverse while
  // the message names them in ascending order.
  std::vector<int32_t> all{3, 1, 2, 2};
  int64_t before = random.get_currentSeed();
  try {
    random.int_(3, 1, &all);
    ADD_FAILURE() << "a list covering the range must fail";
  } catch (const platform::rt::Error& e) {
    EXPECT_EQ(std::string(e.what()), "FlxRandom.int: the excluded values cover every value from 1 to 3");
  }
  EXPECT_EQ(random.get_currentSeed(), before);  // failed before drawing

  std::vector<double> half{0.5};
  for (int i = 0; i < 100; ++i) ASSERT_NE(random.float_(0, 1, &half), 0.5);
  // nextafter gives the very next double, so the range holds just 1.0 and next, and excluding both
  // leaves nothing to draw.
  double next = std::nextafter(1.0, 2.0);
  std::vector<double> both{1.0, next};
  EXPECT_THROW(random.float_(1, next, &both), platform::rt::Error);
}

TEST(FlxRandom, ReachableByName) {
  auto random = Reflection::createInstance("flixel.math.FlxRandom", std::vector<Value>{1}).cast<FlxRandom>();
  ASSERT_TRUE(random);
  EXPECT_EQ(Reflection::getField(*random, "initialSeed").asInt(), 1);
  EXPECT_EQ(Reflection::callMethod(*random, "_hx_int").asInt(), 48271);
  // Equal bounds take no step and give the bound itself.
  EXPECT_EQ(Reflection::callMethod(*random, "_hx_int", std::vector<Value>{5, 5}).asInt(), 5);
  auto excluded = platform::rt::Array::of({1, 2});
  EXPECT_EQ(Reflection::callMethod(*random, "_hx_int", std::vector<Value>{1, 3, Value(excluded)}).asInt(), 3);
  EXPECT_TRUE(Reflection::callMethod(*random, "_hx_bool", std::vector<Value>{100.0}).asBool());
  EXPECT_FALSE(Reflection::hasField(*random, "int"));
  Reflection::setField(*random, "initialSeed", 0);  // through the setter: clamped and restarted
  EXPECT_EQ(random->initialSeed, 1);
  EXPECT_EQ(Reflection::getField(*random, "currentSeed").asInt(), 1);
  // With a single object the result does not depend on the seed.
  auto picked = Reflection::callMethod(*random, "getObject_Array_String",
                                       std::vector<Value>{Value(platform::rt::Array::of({"only"}))});
  EXPECT_EQ(picked.asString(), "only");
}
