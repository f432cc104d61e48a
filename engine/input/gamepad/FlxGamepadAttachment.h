/*
 * Numbers the possible attachments and supplies their names as text, along with the class name
 * they are registered under.
 */
#pragma once
// What is plugged into a Wii remote.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::gamepad {

enum class FlxGamepadAttachment : int32_t {
  WII_NUNCHUCK = 0,
  WII_CLASSIC_CONTROLLER = 1,
  // Not 0: a zero-initialised value means WII_NUNCHUCK.
  NONE = 2,
};

}  // namespace flixel::input::gamepad

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::gamepad::FlxGamepadAttachment> {
  static constexpr std::string_view className = "flixel.input.gamepad.FlxGamepadAttachment";
  // In the order of the enum's numbers, so entry 1 names value 1, WII_CLASSIC_CONTROLLER.
  static constexpr std::array<std::string_view, 3> names{"WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER", "NONE"};
};

}  // namespace flixel::util
