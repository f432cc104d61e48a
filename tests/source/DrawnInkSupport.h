#pragma once
// Where a sprite's visible pixels land: the box of a frame's pixels that are
// not fully transparent, placed the way the sprite draws that frame (its
// position less the drawing offset, scaled about its origin, mirrored in
// its frame when flipped), then seen through a camera. The content tests
// hold the generated drawings to the screen and to each other with it.

#include <algorithm>
#include <limits>

#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BitmapData.h"

namespace drawnink {

struct Box {
  double left = std::numeric_limits<double>::infinity(), top = left;
  double right = -left, bottom = -left;
  bool empty() const { return right < left; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  void add(const Box& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }
};

// The visible pixels of `frame` in its drawn frame's coordinates (a trimmed
// frame's stored pixels sit at its offset), right and bottom exclusive.
inline Box frameInk(const flixel::graphics::frames::FlxFrame& frame) {
  Box ink;
  const auto& bitmap = frame.get_parent()->get_bitmap();
  const auto& r = *frame.frame;
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  const auto& pixels = bitmap->pixelData();
  const int stride = bitmap->get_width();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[static_cast<size_t>(y0 + y) * stride + x0 + x] >> 24)
        ink.add({frame.offset->x + x, frame.offset->y + y, frame.offset->x + x + 1, frame.offset->y + y + 1});
  return ink;
}

// Where `sprite` draws the ink of `frame` in the world when its drawing
// offset is (offsetX, offsetY).
inline Box drawnInk(const flixel::FlxSprite& sprite, const flixel::graphics::frames::FlxFrame& frame, double offsetX,
                    double offsetY) {
  Box ink = frameInk(frame);
  if (ink.empty()) return ink;
  const double frameWidth = frame.sourceSize->x;
  if (sprite.flipX) ink = {frameWidth - ink.right, ink.top, frameWidth - ink.left, ink.bottom};
  const double sx = sprite.scale->x, sy = sprite.scale->y;
  const double left = sprite.x - offsetX + sprite.origin->x * (1 - sx);
  const double top = sprite.y - offsetY + sprite.origin->y * (1 - sy);
  return {left + ink.left * sx, top + ink.top * sy, left + ink.right * sx, top + ink.bottom * sy};
}

// The sprite's current frame, where it draws it now (only the part its
// clip rectangle keeps).
inline Box drawnInk(const flixel::FlxSprite& sprite) {
  if (!sprite.get_frame()) return {};
  if (const auto& clip = sprite.get_clipRect()) {
    auto kept = sprite.get_frame()->clipTo(clip);
    if (kept->type == flixel::graphics::frames::FlxFrameType::EMPTY) return {};
    return drawnInk(sprite, *kept, sprite.offset->x, sprite.offset->y);
  }
  return drawnInk(sprite, *sprite.get_frame(), sprite.offset->x, sprite.offset->y);
}

// A world box as `camera` shows it: scrolled by the camera as far as the
// object's scroll factors say, then zoomed about the view's centre.
inline Box onScreen(const Box& world, const flixel::FlxCamera& camera, double scrollX, double scrollY, double zoom) {
  const double cx = camera.width / 2.0, cy = camera.height / 2.0;
  auto sx = [&](double x) { return cx + zoom * (x - camera.scroll->x * scrollX - cx); };
  auto sy = [&](double y) { return cy + zoom * (y - camera.scroll->y * scrollY - cy); };
  return {sx(world.left), sy(world.top), sx(world.right), sy(world.bottom)};
}

// The box of the pixels that differ between two pictures of one size
// (empty when none): where something hidden for the second was drawn.
inline Box changed(const platform::display::BitmapData& a, const platform::display::BitmapData& b) {
  Box box;
  for (int32_t y = 0; y < a.get_height(); ++y)
    for (int32_t x = 0; x < a.get_width(); ++x)
      if (a.getPixel32(x, y) != b.getPixel32(x, y)) box.add({double(x), double(y), x + 1.0, y + 1.0});
  return box;
}

}  // namespace drawnink
