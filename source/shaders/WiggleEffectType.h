#pragma once
// The wiggle effect's ways of moving the picture. The order is the mode
// number the wiggle shader reads.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

enum class WiggleEffectType : int32_t {
  // x follows a wave along y.
  DREAMY = 0,
  // y follows a wave along x.
  WAVY = 1,
  // x follows a wave along x.
  HEAT_WAVE_HORIZONTAL = 2,
  // y follows a wave along y.
  HEAT_WAVE_VERTICAL = 3,
  // Both, each wave skewed by the other coordinate.
  FLAG = 4,
};

namespace flixel::util {

template <>
struct FlxEnumNames<WiggleEffectType> {
  static constexpr std::string_view className = "WiggleEffectType";
  static constexpr std::array<std::string_view, 5> names{"DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL",
                                                         "FLAG"};
};

}  // namespace flixel::util
