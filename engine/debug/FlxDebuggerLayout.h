#pragma once
// The debugger overlay's window arrangements. The overlay is not attached:
// the values exist for callers and creation by name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::system::debug {

enum class FlxDebuggerLayout : int32_t { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

// "FlxDebuggerLayout.TOP".
std::string toString(FlxDebuggerLayout layout);

}  // namespace flixel::system::debug

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::system::debug::FlxDebuggerLayout> {
  static constexpr std::string_view className = "flixel.system.debug.FlxDebuggerLayout";
  static constexpr std::array<std::string_view, 6> names{"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
};

}  // namespace flixel::util
