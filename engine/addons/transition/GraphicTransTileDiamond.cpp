/*
 * Supplies the diamond tile strip: draw() is registered under RESOURCE_NAME, and constructed()
 * loads the picture back by that name.
 */
#include "engine/addons/transition/GraphicTransTileDiamond.h"

#include "engine/addons/transition/TransTileStrip.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::assets::EmbeddedResources;
using platform::display::BitmapData;

GraphicTransTileDiamond::GraphicTransTileDiamond(int32_t, int32_t) : BitmapData(0, 0) {}

void GraphicTransTileDiamond::constructed() {
  BitmapData::constructed();
  auto bytes = EmbeddedResources::getBytes(RESOURCE_NAME);
  if (!bytes.empty()) loadPng(bytes);
}

// Frame k: a centred diamond, |dx| + |dy| <= 2k - 1 (nothing at frame 0).
platform::rt::Ref<BitmapData> GraphicTransTileDiamond::draw() {
  // The distances are absolute and end in .5. Frame 1 covers the four centre pixels (0.5 + 0.5 <=
  // 1), and frame 16 just reaches the corners (15.5 + 15.5 <= 31), so a smaller bound would leave
  // holes in the full frame.
  return detail::drawTileStrip([](int32_t k, double dx, double dy) { return dx + dy <= 2 * k - 1; });
}

}  // namespace flixel::addons::transition

RT_STATIC_INIT(GraphicTransTileDiamond_resource, -50) {
  using flixel::addons::transition::GraphicTransTileDiamond;
  platform::assets::EmbeddedResources::addImage(GraphicTransTileDiamond::RESOURCE_NAME, &GraphicTransTileDiamond::draw);
}

RT_REFLECT(flixel::addons::transition::GraphicTransTileDiamond, "flixel.addons.transition.GraphicTransTileDiamond") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
}
