/*
 * Numbers the controller models and supplies the class name and value names that go with the enum.
 */
#pragma once
// The controller models the engine knows; UNKNOWN gets the XInput mapping.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::gamepad {

enum class FlxGamepadModel : int32_t {
  LOGITECH = 0,
  OUYA = 1,
  PS4 = 2,
  PSVITA = 3,
  XINPUT = 4,
  MAYFLASH_WII_REMOTE = 5,
  WII_REMOTE = 6,
  MFI = 7,
  SWITCH_PRO = 8,
  SWITCH_JOYCON_LEFT = 9,
  SWITCH_JOYCON_RIGHT = 10,
  UNKNOWN = 11,
};

}  // namespace flixel::input::gamepad

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::gamepad::FlxGamepadModel> {
  static constexpr std::string_view className = "flixel.input.gamepad.FlxGamepadModel";
  // Each name sits at the position of its number: PS4 is 2 and `names[2]` is "PS4". A new model
  // needs an entry in both places and a larger array size.
  static constexpr std::array<std::string_view, 12> names{"LOGITECH", "OUYA", "PS4", "PSVITA", "XINPUT", "MAYFLASH_WII_REMOTE", "WII_REMOTE", "MFI", "SWITCH_PRO", "SWITCH_JOYCON_LEFT", "SWITCH_JOYCON_RIGHT", "UNKNOWN"};
};

}  // namespace flixel::util
