#pragma once
// Result of the analogous and split-complement harmonies: the colour asked
// and its warmer and colder neighbours on the colour wheel.

#include "engine/util/FlxColor.h"

namespace flixel::util {

struct ColorHarmony {
  FlxColor original;
  FlxColor warmer;
  FlxColor colder;
};

}  // namespace flixel::util

// By reflection the record reads as { original, warmer, colder }.
template <>
struct platform::rt::Conv<flixel::util::ColorHarmony> {
  static Value to(const flixel::util::ColorHarmony& h) {
    return Value(Record::of({{"original", static_cast<int32_t>(h.original)},
                             {"warmer", static_cast<int32_t>(h.warmer)},
                             {"colder", static_cast<int32_t>(h.colder)}}));
  }
  static flixel::util::ColorHarmony from(const Value& v) {
    return {v.get("original").asInt(), v.get("warmer").asInt(), v.get("colder").asInt()};
  }
};
