#pragma once
// How a drawn colour combines with what is under it. The values are fixed:
// scripts and save data name blend modes by these numbers.
//
// Bitmap drawing on the CPU honours NORMAL, ADD, SUBTRACT, MULTIPLY, SCREEN,
// LIGHTEN, DARKEN, DIFFERENCE, OVERLAY, HARDLIGHT, INVERT, ALPHA and ERASE;
// LAYER and SHADER draw as NORMAL.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::display {

enum class BlendMode : int32_t {
  ADD = 0,
  ALPHA = 1,
  DARKEN = 2,
  DIFFERENCE = 3,
  ERASE = 4,
  HARDLIGHT = 5,
  INVERT = 6,
  LAYER = 7,
  LIGHTEN = 8,
  MULTIPLY = 9,
  NORMAL = 10,
  OVERLAY = 11,
  SCREEN = 12,
  SHADER = 13,
  SUBTRACT = 14,
};

// Lower-case names ("add", "normal", ...), and back; unknown names give NORMAL.
std::string_view blendModeName(BlendMode mode);
BlendMode blendModeFromName(std::string_view name);

}  // namespace platform::display
