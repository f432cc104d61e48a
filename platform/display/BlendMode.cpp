/*
 * Turns blend modes into lower-case names and back through one table indexed by the enum's value.
 */
#include "platform/display/BlendMode.h"

#include <array>

namespace platform::display {

namespace {
// The order must follow the enum's numbers, because a position is cast straight to a mode:
// "normal" sits at 10.
constexpr std::array<std::string_view, 15> kNames = {
    "add",   "alpha",  "darken",  "difference", "erase",  "hardlight", "invert",  "layer",
    "lighten", "multiply", "normal", "overlay",    "screen", "shader",    "subtract",
};
}  // namespace

std::string_view blendModeName(BlendMode mode) {
  auto i = static_cast<int32_t>(mode);
  return i >= 0 && i < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(i)] : "normal";
}

BlendMode blendModeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<BlendMode>(i);
  return BlendMode::NORMAL;
}

}  // namespace platform::display
