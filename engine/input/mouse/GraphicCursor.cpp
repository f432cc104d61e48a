/*
 * Draws the default arrow from a polygon and provides it as an embedded image. Static
 * initialisation registers draw under RESOURCE_NAME; a new cursor starts at 0 x 0 and then loads
 * that resource's bytes as a PNG.
 */
#include "engine/input/mouse/GraphicCursor.h"

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::mouse::_FlxMouse {

using platform::assets::EmbeddedResources;
using platform::display::BitmapData;

namespace {

constexpr int32_t kWidth = 24;
constexpr int32_t kHeight = 32;

// The arrow's outline, clockwise from the tip.
constexpr double kArrow[][2] = {{0, 0}, {17.5, 19.5}, {10.5, 19.5}, {15, 29}, {11, 31}, {6.5, 21.5}, {0, 27}};

// Counts the edges that a ray going right from the point crosses; an odd number means inside. The
// first condition also rules out level edges, so yj - yi is never 0 in the division.
bool insideArrow(double x, double y) {
  bool inside = false;
  constexpr int n = sizeof kArrow / sizeof kArrow[0];
  for (int i = 0, j = n - 1; i < n; j = i++) {
    double xi = kArrow[i][0], yi = kArrow[i][1], xj = kArrow[j][0], yj = kArrow[j][1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool filled(int32_t px, int32_t py) {
  if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return false;
  // The centre test would miss this pixel: at y 0.5 the slanted edge is at x 0.449, left of the
  // centre at 0.5.
  if (px == 0 && py == 0) return true;  // the tip
  return insideArrow(px + 0.5, py + 0.5);
}

}  // namespace

GraphicCursor::GraphicCursor(int32_t, int32_t) : BitmapData(0, 0) {}

void GraphicCursor::constructed() {
  BitmapData::constructed();
  auto bytes = EmbeddedResources::getBytes(RESOURCE_NAME);
  // With no bytes the bitmap stays empty.
  if (!bytes.empty()) loadPng(bytes);
}

platform::rt::Ref<BitmapData> GraphicCursor::draw() {
  auto bitmap = platform::rt::make<BitmapData>(kWidth, kHeight, true, 0x00000000);
  for (int32_t py = 0; py < kHeight; ++py) {
    for (int32_t px = 0; px < kWidth; ++px) {
      if (!filled(px, py)) continue;
      // A filled pixel with an empty neighbour on one of its four sides is outline. Pixels beyond
      // the bitmap count as empty, so (0, 0) is black.
      bool edge = !filled(px - 1, py) || !filled(px + 1, py) || !filled(px, py - 1) || !filled(px, py + 1);
      bitmap->setPixel32(px, py, edge ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  return bitmap;
}

}  // namespace flixel::input::mouse::_FlxMouse

RT_STATIC_INIT(GraphicCursor_resource, -50) {
  platform::assets::EmbeddedResources::addImage(flixel::input::mouse::_FlxMouse::GraphicCursor::RESOURCE_NAME,
                                                &flixel::input::mouse::_FlxMouse::GraphicCursor::draw);
}

RT_REFLECT(flixel::input::mouse::_FlxMouse::GraphicCursor, "flixel.input.mouse._FlxMouse.GraphicCursor") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
}
