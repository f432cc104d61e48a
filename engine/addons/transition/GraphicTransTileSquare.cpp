/*
 * Supplies the square tile strip: draw() is registered under RESOURCE_NAME, and constructed()
 * loads the picture back by that name.
 */
#include "engine/addons/transition/GraphicTransTileSquare.h"

#include "engine/addons/transition/TransTileStrip.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::assets::EmbeddedResources;
using platform::display::BitmapData;

GraphicTransTileSquare::GraphicTransTileSquare(int32_t, int32_t) : BitmapData(0, 0) {}

void GraphicTransTileSquare::constructed() {
  BitmapData::constructed();
  auto bytes = EmbeddedResources::getBytes(RESOURCE_NAME);
  if (!bytes.empty()) loadPng(bytes);
}

// Frame k: a centred square of side 2k.
platform::rt::Ref<BitmapData> GraphicTransTileSquare::draw() {
  // The larger distance decides, which gives straight edges. Frame 0 is empty because the nearest
  // centres lie at 0.5, frame 1 covers 2 x 2 pixels, and frame 16 covers everything, as the
  // farthest centres lie at 15.5.
  return detail::drawTileStrip([](int32_t k, double dx, double dy) { return (dx > dy ? dx : dy) <= k; });
}

}  // namespace flixel::addons::transition

RT_STATIC_INIT(GraphicTransTileSquare_resource, -50) {
  using flixel::addons::transition::GraphicTransTileSquare;
  platform::assets::EmbeddedResources::addImage(GraphicTransTileSquare::RESOURCE_NAME, &GraphicTransTileSquare::draw);
}

RT_REFLECT(flixel::addons::transition::GraphicTransTileSquare, "flixel.addons.transition.GraphicTransTileSquare") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
}
