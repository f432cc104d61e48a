#pragma once
// Which part of the image a wave effect moves: all of it, the part before
// its centre line (fading towards it), or the part after it.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::addons::effects::chainable {

enum class FlxWaveMode : int32_t { ALL = 0, START = 1, END = 2 };

}  // namespace flixel::addons::effects::chainable

template <>
struct flixel::util::FlxEnumNames<flixel::addons::effects::chainable::FlxWaveMode> {
  static constexpr std::string_view className = "flixel.addons.effects.chainable.FlxWaveMode";
  static constexpr std::array<std::string_view, 3> names{"ALL", "START", "END"};
};
