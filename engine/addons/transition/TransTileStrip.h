#pragma once
// Shared drawing of the built-in tile strips: 17 frames of 32 x 32 in one
// row, white where a frame covers and transparent elsewhere, frame 0 empty
// and frame 16 full. A strip is described by a test of one pixel of one
// frame, with the pixel centre measured from the frame centre.

#include <cstdint>
#include <functional>

#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::transition::detail {

constexpr int32_t kTileFrames = 17;
constexpr int32_t kTileSize = 32;

// covers(frame, dx, dy): dx and dy are the absolute distances (x + 0.5 - 16).
inline platform::rt::Ref<platform::display::BitmapData> drawTileStrip(
    const std::function<bool(int32_t, double, double)>& covers) {
  auto strip = platform::rt::make<platform::display::BitmapData>(kTileSize * kTileFrames, kTileSize, true, 0u);
  for (int32_t frame = 0; frame < kTileFrames; ++frame)
    for (int32_t y = 0; y < kTileSize; ++y)
      for (int32_t x = 0; x < kTileSize; ++x) {
        double dx = x + 0.5 - kTileSize / 2, dy = y + 0.5 - kTileSize / 2;
        if (covers(frame, dx < 0 ? -dx : dx, dy < 0 ? -dy : dy))
          strip->setPixel32(frame * kTileSize + x, y, 0xFFFFFFFFu);
      }
  return strip;
}

}  // namespace flixel::addons::transition::detail
