/*
 * Holds the colours and lane names that the drawing code shares, as inline constants so that every
 * source file including them uses one definition.
 */
#pragma once
// The game's colours: the four lane colours and the shared inks.

#include <array>
#include <string>

#include "Canvas.h"

namespace contentgen::palette {

// Indexed by lane, 0 to 3. The three name arrays below use the same order, so index 2 is green, UP
// and up; reorder all four together.
inline const std::array<Rgba, 4> kLanes = {Rgba::hex(0x9B4FD0), Rgba::hex(0x3A9BEF), Rgba::hex(0x3FCB5A),
                                           Rgba::hex(0xE5484D)};
inline const std::array<std::string, 4> kLaneColourNames = {"purple", "blue", "green", "red"};
inline const std::array<std::string, 4> kDirections = {"LEFT", "DOWN", "UP", "RIGHT"};
inline const std::array<std::string, 4> kDirectionWords = {"left", "down", "up", "right"};

inline const Rgba kInk = Rgba::hex(0x1B1726);
inline const Rgba kWhite = Rgba::hex(0xFFFFFF);
inline const Rgba kPaper = Rgba::hex(0xF4EEDC);
inline const Rgba kGold = Rgba::hex(0xF2B53A);
inline const Rgba kSkin = Rgba::hex(0xE9B48A);
inline const Rgba kDusk = Rgba::hex(0x2B2447);

}  // namespace contentgen::palette
