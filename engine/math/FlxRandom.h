#pragma once
// The engine's seedable generator: the Lehmer minimal-standard sequence
// (multiplier 48271, modulus 2^31 - 1) kept in a double. Every draw costs a
// fixed, known number of steps, so a run replays from `initialSeed`.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/FlxMath.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::math {

class FlxRandom : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxRandom, platform::rt::Object)
 public:
  static constexpr double MULTIPLIER = 48271.0;
  static constexpr int32_t MODULUS = 2147483647;
  // Exclusion lists that leave (almost) nothing to draw give up after this
  // many consecutive excluded results.
  static constexpr int32_t MAX_EXCLUDED_TRIES = 100000;

  // Without a seed, a fresh one from the platform's unseeded source.
  explicit FlxRandom(std::optional<int32_t> seed = std::nullopt);

  // Clamped to 1..2147483646.
  static int32_t rangeBound(int32_t value) { return platform::rt::toInt32(FlxMath::bound(value, 1, MODULUS - 1)); }

  int32_t get_initialSeed() const { return initialSeed; }
  // Restarts the sequence from the (clamped) seed.
  int32_t set_initialSeed(int32_t value);
  int32_t get_currentSeed() const { return platform::rt::toInt32(internalSeed); }
  // Jumps to a state; `initialSeed` stays.
  int32_t set_currentSeed(int32_t value);
  int32_t resetInitialSeed();

  // One step: the new state, (state x 48271) mod (2^31 - 1) in doubles. The
  // product of a valid state stays below 2^53, where the quotient form below
  // is exact and equal to fmod, at a fraction of its cost; anything else (a
  // raw write by name) takes fmod itself.
  double generate() {
    double product = internalSeed * MULTIPLIER;
    if (product >= 0 && product < 9007199254740992.0) {
      double rest = product - std::floor(product / MODULUS) * MODULUS;
      if (rest < 0) rest += MODULUS;
      else if (rest >= MODULUS) rest -= MODULUS;
      internalSeed = rest;
    } else {
      internalSeed = platform::rt::fmod(product, MODULUS);
    }
    return internalSeed;
  }

  // Uniform in min..max, both ends included. With an exclusion list (even an
  // empty one), draws again until the result is not listed; throws when the
  // list leaves no value of the range.
  int32_t int_(int32_t min = 0, int32_t max = FlxMath::MAX_VALUE_INT, const std::vector<int32_t>* excludes = nullptr);
  // Uniform between min and max; the same with exclusions (exact comparison),
  // giving up with an error after MAX_EXCLUDED_TRIES excluded draws in a row.
  double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
  // Box-Muller; every second call uses the reserved value without a step.
  double floatNormal(double mean = 0, double deviation = 1);
  // One step whatever the chance.
  bool bool_(double chance = 50) { return unit() * 100 < chance; }
  int32_t sign(double chance = 50) { return bool_(chance) ? 1 : -1; }
  // An index in proportion to the weights; 0 when none is chosen.
  int32_t weightedPick(const std::vector<double>& weights);

  // An element of objects[start..end] picked by its weight (all 1 without
  // weights); T{} (null for references) when the list is empty.
  template <class T>
  T getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr, int32_t start = 0,
              std::optional<int32_t> end = std::nullopt) {
    if (objects.empty()) return T{};
    int32_t last = static_cast<int32_t>(objects.size()) - 1;
    std::vector<double> ones;
    if (!weights) {
      ones.assign(objects.size(), 1.0);
      weights = &ones;
    }
    int32_t from = platform::rt::toInt32(FlxMath::bound(start, 0, last));
    int32_t to = platform::rt::toInt32(FlxMath::bound(end.value_or(last), 0, last));
    if (to < from) std::swap(from, to);
    to = std::min(to, static_cast<int32_t>(weights->size()) - 1);
    std::vector<double> slice;
    for (int32_t i = from; i <= to; ++i) slice.push_back((*weights)[static_cast<size_t>(i)]);
    _arrayFloatHelper = slice;
    size_t index = static_cast<size_t>(from) + static_cast<size_t>(weightedPick(slice));
    return index < objects.size() ? objects[index] : T{};
  }

  // Channels drawn red, green, blue, then alpha unless given, each between
  // the bounds' channels (0..255 without bounds); with `greyScale` and a
  // bound, green and blue copy red. A given alpha is used as it is.
  flixel::util::FlxColor color(std::optional<flixel::util::FlxColor> min = std::nullopt,
                               std::optional<flixel::util::FlxColor> max = std::nullopt,
                               std::optional<int32_t> alpha = std::nullopt, bool greyScale = false);

  // The weights list of the last getObject call.
  static std::optional<std::vector<double>> _arrayFloatHelper;

  int32_t initialSeed = 1;
  bool _hasFloatNormalSpare = false;
  double _floatNormalRand1 = 0;
  double _floatNormalRand2 = 0;
  double _twoPI = 0;
  double _floatNormalRho = 0;
  double internalSeed = 1;

 private:
  // One step as a fraction strictly between 0 and 1.
  double unit() { return generate() / MODULUS; }
  // Reflection forms: lists arrive as values (null = no list).
  int32_t intByName(int32_t min, int32_t max, std::optional<std::vector<int32_t>> excludes);
  double floatByName(double min, double max, std::optional<std::vector<double>> excludes);
  platform::rt::Value getObjectByName(std::vector<platform::rt::Value> objects,
                                      std::optional<std::vector<double>> weights, int32_t start,
                                      std::optional<int32_t> end);
};

}  // namespace flixel::math
