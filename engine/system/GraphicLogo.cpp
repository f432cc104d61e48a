/*
 * Renders the logo into a bitmap and, at static initialisation, registers the function that does
 * so as an image resource under the name the constructor hands to its base class.
 */
#include "engine/system/GraphicLogo.h"

#include "engine/system/FlxAssets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Graphics.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using platform::display::BitmapData;

std::string GraphicLogo::resourceName;

platform::rt::Ref<BitmapData> GraphicLogo::draw() {
  auto bitmap = platform::rt::make<BitmapData>(100, 100, true, 0x00000000);
  auto figure = platform::rt::make<platform::display::Graphics>();
  FlxAssets::drawLogo(figure.get());
  bitmap->draw(figure.get());
  return bitmap;
}

}  // namespace flixel::system

RT_STATIC_INIT(GraphicLogo_resource, -40) {
  using flixel::system::GraphicLogo;
  // Has to be set before an instance is made, since the constructor reads resourceName and not
  // RESOURCE.
  GraphicLogo::resourceName = GraphicLogo::RESOURCE;
  platform::assets::EmbeddedResources::addImage(GraphicLogo::RESOURCE, &GraphicLogo::draw);
}

RT_REFLECT(flixel::system::GraphicLogo, "flixel.system.GraphicLogo") {
  using platform::rt::Value;
  // The cast turns 0xFFFFFFFF into -1, which has the same 32 bits.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &GraphicLogo::resourceName);
}
