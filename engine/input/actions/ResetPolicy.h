#pragma once
// What the action manager does with its sets before each state switch.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::actions {

enum class ResetPolicy : int32_t {
  NONE = 0,
  ALL_SETS = 1,
  DEFAULT_SET_ONLY = 2,
};

}  // namespace flixel::input::actions

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::actions::ResetPolicy> {
  static constexpr std::string_view className = "flixel.input.actions.ResetPolicy";
  static constexpr std::array<std::string_view, 3> names{"NONE", "ALL_SETS", "DEFAULT_SET_ONLY"};
};

}  // namespace flixel::util
