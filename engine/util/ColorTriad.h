#pragma once
// Result of the triadic harmony: the colour asked and the two colours a third
// of the wheel away from it and from each other.

#include "engine/util/FlxColor.h"

namespace flixel::util {

struct ColorTriad {
  FlxColor color1;
  FlxColor color2;
  FlxColor color3;
};

}  // namespace flixel::util

// By reflection the record reads as { color1, color2, color3 }.
template <>
struct platform::rt::Conv<flixel::util::ColorTriad> {
  static Value to(const flixel::util::ColorTriad& t) {
    return Value(Record::of({{"color1", static_cast<int32_t>(t.color1)},
                             {"color2", static_cast<int32_t>(t.color2)},
                             {"color3", static_cast<int32_t>(t.color3)}}));
  }
  static flixel::util::ColorTriad from(const Value& v) {
    return {v.get("color1").asInt(), v.get("color2").asInt(), v.get("color3").asInt()};
  }
};
