#pragma once
// The cover states that transition effects, their tiles and the
// transitionable state exchange. Only the numbers are kept.

#include <cstdint>

namespace flixel::addons::transition {

struct TransitionStatus {
  // Covering: from uncovered to covered.
  static constexpr int32_t IN = 0;
  // Uncovering: from covered to uncovered.
  static constexpr int32_t OUT = 1;
  static constexpr int32_t EMPTY = 2;
  static constexpr int32_t FULL = 3;
  // No status; also a tile with no pending status.
  static constexpr int32_t NO_STATUS = -1;
};

}  // namespace flixel::addons::transition
