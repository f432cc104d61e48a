#pragma once
// How the window's rendering context is made: the game's own defaults, a
// hardware GL context with depth and stencil buffers and no vertical sync
// (frame pacing is ours, the stage frame rate).

#include <cstdint>
#include <optional>
#include <string>

namespace platform::app {

struct ContextAttributes {
  // Samples per pixel for multisampling; 0 is none.
  int32_t antialiasing = 0;
  // The clear colour, 0xRRGGBB.
  std::optional<int32_t> background = 0;
  // Bits per pixel: 16 or 24/32.
  int32_t colorDepth = 32;
  bool depth = true;
  bool hardware = true;
  bool stencil = true;
  // The kit's default context type when unset.
  std::optional<std::string> type;
  bool vsync = false;
};

}  // namespace platform::app
