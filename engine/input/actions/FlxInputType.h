#pragma once
// What an action or a binding answers: pressed-like states, or values too.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::actions {

enum class FlxInputType : int32_t {
  DIGITAL = 0,
  ANALOG = 1,
};

}  // namespace flixel::input::actions

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::actions::FlxInputType> {
  static constexpr std::string_view className = "flixel.input.actions.FlxInputType";
  static constexpr std::array<std::string_view, 2> names{"DIGITAL", "ANALOG"};
};

}  // namespace flixel::util
