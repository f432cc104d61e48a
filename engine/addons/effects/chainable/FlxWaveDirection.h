#pragma once
// How a wave effect moves its lines: HORIZONTAL shifts each row sideways,
// VERTICAL shifts each column up or down.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::addons::effects::chainable {

enum class FlxWaveDirection : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

}  // namespace flixel::addons::effects::chainable

template <>
struct flixel::util::FlxEnumNames<flixel::addons::effects::chainable::FlxWaveDirection> {
  static constexpr std::string_view className = "flixel.addons.effects.chainable.FlxWaveDirection";
  static constexpr std::array<std::string_view, 2> names{"HORIZONTAL", "VERTICAL"};
};
