#pragma once
// How a camera follows its target: the shape of the deadzone it keeps the
// target inside, or none at all.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel {

enum class FlxCameraFollowStyle : int32_t {
  // The target's own size, a little above the centre.
  LOCKON = 0,
  // A narrow, tall box for side-scrolling.
  PLATFORMER = 1,
  // A square of a quarter of the larger side.
  TOPDOWN = 2,
  // A square of an eighth of the larger side.
  TOPDOWN_TIGHT = 3,
  // The view jumps by whole screens.
  SCREEN_BY_SCREEN = 4,
  // The target's midpoint stays exactly centred.
  NO_DEAD_ZONE = 5,
};

}  // namespace flixel

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::FlxCameraFollowStyle> {
  static constexpr std::string_view className = "flixel.FlxCameraFollowStyle";
  static constexpr std::array<std::string_view, 6> names{"LOCKON",        "PLATFORMER",       "TOPDOWN",
                                                         "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN", "NO_DEAD_ZONE"};
};

}  // namespace flixel::util
