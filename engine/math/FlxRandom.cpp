/*
 * Draws random numbers, weighted picks and colours from one seeded state. Draws advance that state
 * through `generate`, mostly as a fraction from `unit` that the caller scales to its range; picks
 * and colours build on the float and integer draws. Code that needs a repeatable sequence must
 * keep the order and number of draws, since one extra step shifts what follows.
 */
#include "engine/math/FlxRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

using flixel::util::FlxColor;
using platform::rt::Error;
using platform::rt::formatFloat;
using platform::rt::toInt32;
using platform::rt::Value;

std::optional<std::vector<double>> FlxRandom::_arrayFloatHelper;

FlxRandom::FlxRandom(std::optional<int32_t> seed) {
  _twoPI = 2 * std::numbers::pi;
  if (seed) set_initialSeed(*seed);
  else resetInitialSeed();
}

int32_t FlxRandom::set_initialSeed(int32_t value) {
  // The stored seed is the clamped one, and the running state restarts from it: a seed of 0 is
  // kept as 1.
  initialSeed = set_currentSeed(rangeBound(value));
  return initialSeed;
}

int32_t FlxRandom::set_currentSeed(int32_t value) {
  // Zero must not become the state, because zero times the multiplier stays zero and the sequence
  // would stop moving.
  internalSeed = rangeBound(value);
  return toInt32(internalSeed);
}

int32_t FlxRandom::resetInitialSeed() {
  // The platform's unseeded source: seeded once from the system, then shared.
  static std::mt19937_64 source{std::random_device{}()};
  double r = std::uniform_real_distribution<double>(0.0, 1.0)(source);
  return set_initialSeed(rangeBound(toInt32(r * 2147483647.0)));
}

int32_t FlxRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
  if (min == 0 && max == FlxMath::MAX_VALUE_INT && !excludes) return toInt32(generate());
  // No step is taken here, so equal bounds leave the sequence where it was.
  if (min == max) return min;
  int32_t lo = std::min(min, max), hi = std::max(min, max);
  double span = static_cast<double>(hi) - lo + 1;  // up to 2^32 - 1 without wrapping
  // For 3..5 the span is 3: a fraction of 0.5 gives floor(4.5) = 4, and one just below 1 gives 5,
  // so the upper end can be reached but not passed.
  if (!excludes) return toInt32(std::floor(unit() * span + lo));

  // A list can only cover the range when it is at least as long; then check
  // every value before drawing, so a covering list fails at once instead of
  // drawing for ever.
  if (static_cast<double>(excludes->size()) >= span) {
    // Length alone proves nothing, as entries may repeat or lie outside: {3, 3, 5} has three
    // entries for 3..5 but leaves 4 free.
    bool covered = true;
    // The counter is 64-bit because hi may be the largest 32-bit value, where a 32-bit `++v` would
    // overflow.
    for (int64_t v = lo; v <= hi && covered; ++v)
      covered = std::find(excludes->begin(), excludes->end(), static_cast<int32_t>(v)) != excludes->end();
    if (covered)
      throw Error("FlxRandom.int: the excluded values cover every value from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
  }
  // Each rejected value costs a step, so the number of steps depends on the list.
  int32_t result;
  do {
    result = toInt32(std::floor(unit() * span + lo));
  } while (std::find(excludes->begin(), excludes->end(), result) != excludes->end());
  return result;
}

double FlxRandom::float_(double min, double max, const std::vector<double>* excludes) {
  if (min == 0 && max == 1 && !excludes) return unit();
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  double range = max - min;
  if (!excludes) return unit() * range + min;
  // The cap covers ranges so narrow that only a few doubles fit in them and the list may name them
  // all.
  for (int32_t tries = 0; tries < MAX_EXCLUDED_TRIES; ++tries) {
    double result = unit() * range + min;
    if (std::find(excludes->begin(), excludes->end(), result) == excludes->end()) return result;
  }
  throw Error("FlxRandom.float: " + std::to_string(MAX_EXCLUDED_TRIES) + " draws in a row between " +
              formatFloat(min) + " and " + formatFloat(max) + " were all excluded");
}

double FlxRandom::floatNormal(double mean, double deviation) {
  // The second value of a pair reuses the saved radius and sine, but takes mean and deviation from
  // the current call.
  if (_hasFloatNormalSpare) {
    _hasFloatNormalSpare = false;
    return deviation * _floatNormalRho * _floatNormalRand2 + mean;
  }
  _hasFloatNormalSpare = true;
  double theta = unit() * _twoPI;
  // The fraction lies strictly between 0 and 1, so the logarithm is finite and negative and the
  // root is real; a fraction of 0.5 gives about 1.177.
  double rho = std::sqrt(-2 * std::log(1 - unit()));
  _floatNormalRho = rho;
  _floatNormalRand1 = std::cos(theta);
  _floatNormalRand2 = std::sin(theta);
  return deviation * rho * _floatNormalRand1 + mean;
}

int32_t FlxRandom::weightedPick(const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights) total += w;
  // With weights {1, 3} and r = 2, the first weight is not above 2, r drops to 1, and 3 > 1 picks
  // index 1. An empty list or all-zero weights make r 0 without a step, and the loop falls through
  // to 0.
  double r = float_(0, total);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > r) return static_cast<int32_t>(i);
    r -= weights[i];
  }
  return 0;
}

FlxColor FlxRandom::color(std::optional<FlxColor> min, std::optional<FlxColor> max, std::optional<int32_t> alpha,
                          bool greyScale) {
  auto channel = [](std::optional<FlxColor> colour, int32_t (FlxColor::*get)() const, int32_t fallback) {
    return colour ? ((*colour).*get)() : fallback;
  };
  bool bounded = min || max;
  int32_t red = int_(channel(min, &FlxColor::get_red, 0), channel(max, &FlxColor::get_red, 255));
  // Grey with a bound skips the green and blue draws and their steps. Without a bound the flag has
  // no effect.
  int32_t green = (greyScale && bounded)
                      ? red
                      : int_(channel(min, &FlxColor::get_green, 0), channel(max, &FlxColor::get_green, 255));
  int32_t blue = (greyScale && bounded)
                     ? red
                     : int_(channel(min, &FlxColor::get_blue, 0), channel(max, &FlxColor::get_blue, 255));
  // A given alpha takes no step.
  int32_t a = alpha ? *alpha : int_(channel(min, &FlxColor::get_alpha, 0), channel(max, &FlxColor::get_alpha, 255));
  return FlxColor::fromRGB(red, green, blue, a);
}

int32_t FlxRandom::intByName(int32_t min, int32_t max, std::optional<std::vector<int32_t>> excludes) {
  // An empty list still becomes a non-null pointer and takes the exclusion path; only an absent
  // list means none. The pointer refers to this call's own copy.
  return int_(min, max, excludes ? &*excludes : nullptr);
}

double FlxRandom::floatByName(double min, double max, std::optional<std::vector<double>> excludes) {
  return float_(min, max, excludes ? &*excludes : nullptr);
}

Value FlxRandom::getObjectByName(std::vector<Value> objects, std::optional<std::vector<double>> weights,
                                 int32_t start, std::optional<int32_t> end) {
  return getObject(objects, weights ? &*weights : nullptr, start, end);
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxRandom, "flixel.math.FlxRandom") {
  c.constructor<std::optional<int32_t>>();
  c.property("initialSeed", &FlxRandom::get_initialSeed, &FlxRandom::set_initialSeed, &FlxRandom::initialSeed);
  c.property("currentSeed", &FlxRandom::get_currentSeed, &FlxRandom::set_currentSeed);
  c.field("_hasFloatNormalSpare", &FlxRandom::_hasFloatNormalSpare);
  c.field("_floatNormalRand1", &FlxRandom::_floatNormalRand1);
  c.field("_floatNormalRand2", &FlxRandom::_floatNormalRand2);
  c.field("_twoPI", &FlxRandom::_twoPI);
  c.field("_floatNormalRho", &FlxRandom::_floatNormalRho);
  // A write through this field skips the clamp that `currentSeed` applies.
  c.field("internalSeed", &FlxRandom::internalSeed);
  c.method("resetInitialSeed", &FlxRandom::resetInitialSeed);
  c.method("generate", &FlxRandom::generate);
  c.method("_hx_int", &FlxRandom::intByName, {0, FlxMath::MAX_VALUE_INT, Value()});
  c.method("_hx_float", &FlxRandom::floatByName, {0.0, 1.0, Value()});
  c.method("floatNormal", &FlxRandom::floatNormal, {0.0, 1.0});
  c.method("_hx_bool", &FlxRandom::bool_, {50.0});
  c.method("sign", &FlxRandom::sign, {50.0});
  c.method("weightedPick", &FlxRandom::weightedPick);
  c.method("color", &FlxRandom::color, {Value(), Value(), Value(), false});
  // One generic pick serves the three element types the system draws from.
  c.method("getObject_Array_String", &FlxRandom::getObjectByName, {Value(), 0, Value()});
  c.method("getObject_flixel_group_FlxTypedGroup_T", &FlxRandom::getObjectByName, {Value(), 0, Value()});
  c.method("getObject_flixel_system_FlxSound", &FlxRandom::getObjectByName, {Value(), 0, Value()});
  c.constant("MULTIPLIER", MULTIPLIER);
  c.constant("MODULUS", MODULUS);
  c.staticMethod("rangeBound", &FlxRandom::rangeBound);
  c.staticProperty("_arrayFloatHelper", [] { return FlxRandom::_arrayFloatHelper; });
}
