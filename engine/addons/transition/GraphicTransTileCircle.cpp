#include "engine/addons/transition/GraphicTransTileCircle.h"

#include <algorithm>
#include <vector>

#include "engine/addons/transition/TransTileStrip.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::assets::EmbeddedResources;
using platform::display::BitmapData;

GraphicTransTileCircle::GraphicTransTileCircle(int32_t, int32_t) : BitmapData(0, 0) {}

void GraphicTransTileCircle::constructed() {
  BitmapData::constructed();
  auto bytes = EmbeddedResources::getBytes(RESOURCE_NAME);
  if (!bytes.empty()) loadPng(bytes);
}

namespace {

// Covered pixels per frame: a disc that grows about 2.1 pixels in radius a
// frame until it touches the edges at frame 8, then about one a frame until
// frame 16 covers the corners.
constexpr int32_t kCovered[detail::kTileFrames] = {0,   4,   24,  68,  148, 256,  376,  534, 724,
                                                   812, 880, 932, 964, 1000, 1012, 1020, 1024};

// Frame k covers the kCovered[k] pixels nearest the centre, ties in reading
// order, so every frame holds the one before it.
std::vector<int32_t> pixelsByDistance() {
  std::vector<int32_t> order(detail::kTileSize * detail::kTileSize);
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  auto distance = [](int32_t i) {
    double dx = i % detail::kTileSize + 0.5 - detail::kTileSize / 2;
    double dy = i / detail::kTileSize + 0.5 - detail::kTileSize / 2;
    return dx * dx + dy * dy;
  };
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return distance(a) < distance(b); });
  return order;
}

}  // namespace

platform::rt::Ref<BitmapData> GraphicTransTileCircle::draw() {
  auto strip = platform::rt::make<BitmapData>(detail::kTileSize * detail::kTileFrames, detail::kTileSize, true, 0u);
  const std::vector<int32_t> order = pixelsByDistance();
  for (int32_t frame = 0; frame < detail::kTileFrames; ++frame)
    for (int32_t n = 0; n < kCovered[frame]; ++n) {
      int32_t i = order[static_cast<size_t>(n)];
      strip->setPixel32(frame * detail::kTileSize + i % detail::kTileSize, i / detail::kTileSize, 0xFFFFFFFFu);
    }
  return strip;
}

}  // namespace flixel::addons::transition

RT_STATIC_INIT(GraphicTransTileCircle_resource, -50) {
  using flixel::addons::transition::GraphicTransTileCircle;
  platform::assets::EmbeddedResources::addImage(GraphicTransTileCircle::RESOURCE_NAME, &GraphicTransTileCircle::draw);
}

RT_REFLECT(flixel::addons::transition::GraphicTransTileCircle, "flixel.addons.transition.GraphicTransTileCircle") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
}
