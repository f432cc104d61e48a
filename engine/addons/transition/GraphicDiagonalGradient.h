#pragma once
// The fade's diagonal sheet: 128 x 128 opaque greys whose value depends on
// x + y only, white up to 84 and falling smoothly to black at 170. Only the
// red channel is read (as alpha). The picture is the built-in resource
// RESOURCE_NAME, drawn in code; the bitmap decodes it into itself.

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace flixel::addons::transition::_TransitionFade {

class GraphicDiagonalGradient : public platform::display::BitmapData {
  RT_DECLARE_CLASS(GraphicDiagonalGradient, platform::display::BitmapData)
 public:
  static constexpr const char* RESOURCE_NAME =
      "__ASSET__:bitmap_flixel_addons_transition__TransitionFade_GraphicDiagonalGradient";
  static constexpr int32_t SIZE = 128;

  // The size comes from the picture; both arguments are ignored.
  GraphicDiagonalGradient(int32_t width = 0, int32_t height = 0);
  void constructed() override;

  // The grey at a given x + y.
  static uint8_t greyAt(int32_t diagonal);
  static platform::rt::Ref<platform::display::BitmapData> draw();
};

}  // namespace flixel::addons::transition::_TransitionFade
