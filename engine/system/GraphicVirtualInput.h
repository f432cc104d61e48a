#pragma once
// The picture of the engine's on-screen virtual pad, 399 x 183: the pieces
// VirtualInputData names (each button three times side by side, plain,
// lit and pressed; the stick's base and knob), transparent elsewhere. The
// picture is the built-in resource named by `resourceName`, drawn in code.

#include <cstdint>
#include <string>

#include "engine/system/EmbeddedImage.h"
#include "platform/runtime/Ref.h"

namespace flixel::system {

class GraphicVirtualInput : public EmbeddedImage {
  RT_DECLARE_CLASS(GraphicVirtualInput, EmbeddedImage)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:bitmap_flixel_system_GraphicVirtualInput";
  static std::string resourceName;

  // The size comes from the picture; width and height are ignored.
  explicit GraphicVirtualInput(int32_t width = 0, int32_t height = 0, bool transparent = true,
                               uint32_t fillColor = 0xFFFFFFFF)
      : EmbeddedImage(resourceName, transparent, fillColor) {
    (void)width;
    (void)height;
  }

  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::system
