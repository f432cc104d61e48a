#pragma once
// The kind of source a binding reads; ALL and NONE serve set activation.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::actions {

enum class FlxInputDevice : int32_t {
  UNKNOWN = 0,
  MOUSE = 1,
  MOUSE_WHEEL = 2,
  KEYBOARD = 3,
  GAMEPAD = 4,
  STEAM_CONTROLLER = 5,
  IFLXINPUT_OBJECT = 6,
  OTHER = 7,
  ANDROID = 8,
  ALL = 9,
  NONE = 10,
};

}  // namespace flixel::input::actions

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::actions::FlxInputDevice> {
  static constexpr std::string_view className = "flixel.input.actions.FlxInputDevice";
  static constexpr std::array<std::string_view, 11> names{"UNKNOWN", "MOUSE", "MOUSE_WHEEL", "KEYBOARD", "GAMEPAD", "STEAM_CONTROLLER", "IFLXINPUT_OBJECT", "OTHER", "ANDROID", "ALL", "NONE"};
};

}  // namespace flixel::util
