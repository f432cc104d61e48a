#pragma once
// The built-in circle tile strip of the tile transition (544 x 32, 17 frames
// of 32 x 32, white on transparent). The picture is the built-in resource
// RESOURCE_NAME, drawn in code; the bitmap decodes it into itself.

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace flixel::addons::transition {

class GraphicTransTileCircle : public platform::display::BitmapData {
  RT_DECLARE_CLASS(GraphicTransTileCircle, platform::display::BitmapData)
 public:
  static constexpr const char* RESOURCE_NAME =
      "__ASSET__:bitmap_flixel_addons_transition_GraphicTransTileCircle";

  // The size comes from the picture; both arguments are ignored.
  GraphicTransTileCircle(int32_t width = 0, int32_t height = 0);
  void constructed() override;

  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::addons::transition
