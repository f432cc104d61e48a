#pragma once
// Pixel work on bitmaps: weighted merging, difference images, colour
// replacement, frame sheets with spacing and repeated-edge borders, sheets
// of rotated copies of a brush, and memory estimates.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::util {

class FlxBitmapDataUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxBitmapDataUtil, platform::rt::Object)
 public:
  using BitmapData = platform::display::BitmapData;
  using BitmapRef = platform::rt::Ref<BitmapData>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;

  // Scratch space of generateRotations only.
  static platform::rt::Ref<flixel::math::FlxMatrix> matrix;

  // Blends source into dest channel by channel, each weighted by its
  // multiplier out of 256 (256: the source, 0: dest as it was). sourceRect
  // and destPoint are clipped in place and keep the clipped values.
  static void merge(BitmapData* source, platform::geom::Rectangle* sourceRect, BitmapData* dest,
                    platform::geom::Point* destPoint, int32_t redMultiplier, int32_t greenMultiplier,
                    int32_t blueMultiplier, int32_t alphaMultiplier);
  static int32_t mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier);

  // 0 when the bitmaps are the same object or equal in every pixel, -3 when
  // their widths differ, -4 when their heights do; otherwise a new bitmap of
  // the differences (opaque channel differences, or white with the alpha
  // difference where only alpha differs).
  static platform::rt::Value compare(BitmapData* bitmap1, BitmapData* bitmap2);
  // value1 - value2, wrapped into 0..255 when negative.
  static int32_t getDiff(int32_t value1, int32_t value2);

  // Writes newColor over every pixel equal to color in all 32 bits, within
  // rect when given. Null when nothing changed and no positions were asked;
  // the changed positions (pooled points the caller owns) when asked; an
  // empty list when something changed and none were asked.
  static std::optional<std::vector<PointRef>> replaceColor(BitmapData* bitmap, FlxColor color, FlxColor newColor,
                                                           bool fetchPositions = false, const RectRef& rect = nullptr);

  // A new sheet with the region's frames spaced apart and each frame's edge
  // pixels repeated outward into its border.
  static BitmapRef addSpacesAndBorders(BitmapData* bitmap, const PointRef& frameSize = nullptr,
                                       const PointRef& spacing = nullptr, const PointRef& border = nullptr,
                                       const RectRef& region = nullptr);
  static BitmapData* copyBorderPixels(BitmapData* frames, int32_t frameWidth, int32_t frameHeight, int32_t spaceX,
                                      int32_t spaceY, int32_t borderX, int32_t borderY, int32_t horizontalFrames,
                                      int32_t verticalFrames);

  // A sheet of `rotations` copies of the brush, each turned a further
  // 360 / rotations degrees about its centre, row after row.
  static BitmapRef generateRotations(BitmapData* brush, int32_t rotations = 16, bool antiAliasing = false,
                                     bool autoBuffer = false);

  static double getMemorySize(const BitmapData* bitmap);
};

}  // namespace flixel::util
