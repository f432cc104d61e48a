/*
 * Computes a round glow of one colour that fades out from the middle, and registers the drawing
 * function at static initialisation as the image resource that the constructor asks for by name.
 */
#include "engine/system/GraphicLogoLight.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::_FlxPreloader {

using platform::display::BitmapData;

std::string GraphicLogoLight::resourceName;

platform::rt::Ref<BitmapData> GraphicLogoLight::draw() {
  constexpr int32_t kSize = 64;
  auto bitmap = platform::rt::make<BitmapData>(kSize, kSize, true, 0x00000000);
  const double centre = kSize / 2.0;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
      // A soft falloff: full at the centre, nothing from the edge outward.
      double light = std::clamp(1.0 - d, 0.0, 1.0);
      // A smoothstep curve, flat at both ends: light 0.25 gives 40 and 0.5 gives 128. It needs the
      // clamped value, since a corner's raw -0.39 would come out as alpha 148.
      auto alpha = static_cast<uint32_t>(std::lround(255 * light * light * (3 - 2 * light)));
      // The colour is the same in every pixel; only alpha varies.
      bitmap->setPixel32(x, y, (alpha << 24) | 0x006EA1u);
    }
  }
  return bitmap;
}

}  // namespace flixel::system::_FlxPreloader

RT_STATIC_INIT(GraphicLogoLight_resource, -40) {
  using flixel::system::_FlxPreloader::GraphicLogoLight;
  GraphicLogoLight::resourceName = GraphicLogoLight::RESOURCE;
  platform::assets::EmbeddedResources::addImage(GraphicLogoLight::RESOURCE, &GraphicLogoLight::draw);
}

RT_REFLECT(flixel::system::_FlxPreloader::GraphicLogoLight, "flixel.system._FlxPreloader.GraphicLogoLight") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &GraphicLogoLight::resourceName);
}
