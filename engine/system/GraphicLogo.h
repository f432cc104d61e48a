#pragma once
// The engine logo, 100 x 100: the figure FlxAssets.drawLogo draws, on a
// transparent background. The picture is the built-in resource named by
// `resourceName`; nothing in the engine makes one, it is there by name.

#include <cstdint>
#include <string>

#include "engine/system/EmbeddedImage.h"

namespace flixel::system {

class GraphicLogo : public EmbeddedImage {
  RT_DECLARE_CLASS(GraphicLogo, EmbeddedImage)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:bitmap_flixel_system_GraphicLogo";
  static std::string resourceName;

  // The size comes from the picture; width and height are ignored.
  explicit GraphicLogo(int32_t width = 0, int32_t height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
      : EmbeddedImage(resourceName, transparent, fillColor) {
    (void)width;
    (void)height;
  }

  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::system
