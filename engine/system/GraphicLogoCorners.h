#pragma once
// The preloader's vignette: 64 x 64 of black, clear in the middle and
// darker towards the edges, darkest (opacity about 200) in the corners. The
// picture is the built-in resource named by `resourceName`, drawn in code.

#include <cstdint>
#include <string>

#include "engine/system/EmbeddedImage.h"

namespace flixel::system::_FlxPreloader {

class GraphicLogoCorners : public flixel::system::EmbeddedImage {
  RT_DECLARE_CLASS(GraphicLogoCorners, flixel::system::EmbeddedImage)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:bitmap_flixel_system__FlxPreloader_GraphicLogoCorners";
  static std::string resourceName;

  // The size comes from the picture; width and height are ignored.
  explicit GraphicLogoCorners(int32_t width = 0, int32_t height = 0, bool transparent = true,
                            uint32_t fillColor = 0xFFFFFFFF)
      : EmbeddedImage(resourceName, transparent, fillColor) {
    (void)width;
    (void)height;
  }

  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::system::_FlxPreloader
