/*
 * Computes a square black picture whose opacity grows with the distance from the middle, and
 * registers the drawing function at static initialisation as the image resource that the
 * constructor asks for by name.
 */
#include "engine/system/GraphicLogoCorners.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::_FlxPreloader {

using platform::display::BitmapData;

std::string GraphicLogoCorners::resourceName;

platform::rt::Ref<BitmapData> GraphicLogoCorners::draw() {
  constexpr int32_t kSize = 64;
  auto bitmap = platform::rt::make<BitmapData>(kSize, kSize, true, 0x00000000);
  const double centre = kSize / 2.0;
  // Distance from the middle, 0 there, 1 at the middle of an edge and
  // sqrt(2) in a corner; the shade starts halfway out.
  const double cornerDistance = std::sqrt(2.0);
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      // The 0.5 measures from the pixel's own centre, which keeps the picture symmetric.
      double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
      // The clamp must come before the squaring, or negative values near the middle would turn
      // into visible shade.
      double shade = std::clamp((d - 0.5) / (cornerDistance - 0.5), 0.0, 1.0);
      // Pixel (0, 0) has d 1.392 and shade 0.976, so alpha 190; pixel (0, 32) at an edge gets 56.
      auto alpha = static_cast<uint32_t>(std::lround(200 * shade * shade));
      bitmap->setPixel32(x, y, alpha << 24);
    }
  }
  return bitmap;
}

}  // namespace flixel::system::_FlxPreloader

RT_STATIC_INIT(GraphicLogoCorners_resource, -40) {
  using flixel::system::_FlxPreloader::GraphicLogoCorners;
  GraphicLogoCorners::resourceName = GraphicLogoCorners::RESOURCE;
  platform::assets::EmbeddedResources::addImage(GraphicLogoCorners::RESOURCE, &GraphicLogoCorners::draw);
}

RT_REFLECT(flixel::system::_FlxPreloader::GraphicLogoCorners, "flixel.system._FlxPreloader.GraphicLogoCorners") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &GraphicLogoCorners::resourceName);
}
