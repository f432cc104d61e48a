#pragma once
// The platform flavour of a model's raw numbering; nothing assigns or reads it.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::input::gamepad::mappings {

enum class Manufacturer : int32_t {
  GooglePepper = 0,
  AdobeWindows = 1,
  Unknown = 2,
};

}  // namespace flixel::input::gamepad::mappings

namespace flixel::util {

template <>
struct FlxEnumNames<flixel::input::gamepad::mappings::Manufacturer> {
  static constexpr std::string_view className = "flixel.input.gamepad.mappings.Manufacturer";
  static constexpr std::array<std::string_view, 3> names{"GooglePepper", "AdobeWindows", "Unknown"};
};

}  // namespace flixel::util
