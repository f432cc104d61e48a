#pragma once
// The engine's default cursor: a 24 x 32 arrow, white inside a black
// outline, its tip (the hot spot) at the top-left pixel. The picture is the
// built-in resource RESOURCE_NAME; the bitmap decodes it into itself.

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace flixel::input::mouse::_FlxMouse {

class GraphicCursor : public platform::display::BitmapData {
  RT_DECLARE_CLASS(GraphicCursor, platform::display::BitmapData)
 public:
  static constexpr const char* RESOURCE_NAME = "__ASSET__:bitmap_flixel_input_mouse__FlxMouse_GraphicCursor";

  // The size comes from the picture; both arguments are ignored.
  GraphicCursor(int32_t width = 0, int32_t height = 0);
  void constructed() override;

  // The picture itself, drawn in code.
  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::input::mouse::_FlxMouse
