#pragma once
// Linear colour gradients: the gradient description for a list of colours,
// bitmaps filled with it (optionally in bands of several rows), its per-row
// colours, and the gradient drawn over part of an existing bitmap. Rotation
// is in degrees: 0 runs from the first colour at the left to the last at the
// right, the default 90 from top to bottom.

#include <cstdint>
#include <vector>

#include "engine/util/FlxColor.h"
#include "engine/util/GradientSetup.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::util {

class FlxGradient : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGradient, platform::rt::Object)
 public:
  using BitmapData = platform::display::BitmapData;
  using BitmapRef = platform::rt::Ref<BitmapData>;

  static platform::rt::Ref<GradientSetup> createGradientMatrix(int32_t width, int32_t height,
                                                               const std::vector<FlxColor>& colors,
                                                               int32_t chunkSize = 1, int32_t rotation = 90);
  // A new transparent bitmap of width x height (each at least 1) holding the
  // gradient in bands of chunkSize rows.
  static BitmapRef createGradientBitmapData(int32_t width, int32_t height, const std::vector<FlxColor>& colors,
                                            int32_t chunkSize = 1, int32_t rotation = 90, bool interpolate = true);
  // The colour of column 0 in every row of that bitmap, top row first.
  static std::vector<FlxColor> createGradientArray(int32_t width, int32_t height, const std::vector<FlxColor>& colors,
                                                   int32_t chunkSize = 1, int32_t rotation = 90,
                                                   bool interpolate = true);
  // Blends a gradient of at most dest's size over dest at (destX, destY).
  static BitmapData* overlayGradientOnBitmapData(BitmapData* dest, int32_t width, int32_t height,
                                                 const std::vector<FlxColor>& colors, int32_t destX = 0,
                                                 int32_t destY = 0, int32_t chunkSize = 1, int32_t rotation = 90,
                                                 bool interpolate = true);
  // A new sprite at (0, 0) showing such a bitmap.
  static platform::rt::Ref<flixel::FlxSprite> createGradientFlxSprite(int32_t width, int32_t height,
                                                                      const std::vector<FlxColor>& colors,
                                                                      int32_t chunkSize = 1, int32_t rotation = 90,
                                                                      bool interpolate = true);
  // Stamps a gradient of at most dest's hitbox size onto dest's graphic at
  // (destX, destY); the graphic is shared with every sprite that shows it.
  static flixel::FlxSprite* overlayGradientOnFlxSprite(flixel::FlxSprite* dest, int32_t width, int32_t height,
                                                       const std::vector<FlxColor>& colors, int32_t destX = 0,
                                                       int32_t destY = 0, int32_t chunkSize = 1,
                                                       int32_t rotation = 90, bool interpolate = true);
};

}  // namespace flixel::util
