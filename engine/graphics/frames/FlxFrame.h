#pragma once
// One named picture inside a cached graphic: the region of the bitmap that
// holds its pixels (possibly trimmed and turned a quarter turn), how it is
// mirrored, the size of the full picture and where the region sits in it.
//
// The placement matrices are computed once, when a collection takes the
// frame (cacheFrameMatrix); drawing copies six numbers. The scratch point,
// rectangle and matrix make painting non-reentrant per frame.
//
// A frame refers to its graphic weakly: it never keeps the graphic alive.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFrameAngle.h"
#include "engine/graphics/frames/FlxFrameType.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class BitmapData;
}

namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::graphics::frames {

class FlxFrame : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxFrame, flixel::util::IFlxDestroyable)
 public:
  using FrameRef = platform::rt::Ref<FlxFrame>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  explicit FlxFrame(FlxGraphic* parent, int32_t angle = FlxFrameAngle::ANGLE_0, bool flipX = false,
                    bool flipY = false);

  // The region; a non-null one also fills `uv` (edges, not a size).
  const RectRef& get_frame() const { return frame; }
  RectRef set_frame(RectRef value);

  void cacheFrameMatrix();
  flixel::math::FlxMatrix* prepareBlitMatrix(flixel::math::FlxMatrix* mat, bool blit = true);
  flixel::math::FlxMatrix* fillBlitMatrix(flixel::math::FlxMatrix* mat);
  // The matrix a sprite draws this frame with in tile mode (identity when
  // rendering by blitting).
  flixel::math::FlxMatrix* prepareMatrix(flixel::math::FlxMatrix* mat, int32_t rotation = FlxFrameAngle::ANGLE_0,
                                         bool flipX = false, bool flipY = false);
  // Appends a rotation and mirroring about the source size.
  flixel::math::FlxMatrix* rotateAndFlip(flixel::math::FlxMatrix* mat, int32_t rotation = FlxFrameAngle::ANGLE_0,
                                         bool flipX = false, bool flipY = false);
  flixel::math::FlxMatrix* prepareTransformedBlitMatrix(flixel::math::FlxMatrix* mat,
                                                        int32_t rotation = FlxFrameAngle::ANGLE_0,
                                                        bool flipX = false, bool flipY = false);
  // Bounding box of the region's corners under the matrix, in `rect`.
  platform::geom::Rectangle* getDrawFrameRect(const platform::geom::Matrix* mat);

  // A destination of the source size (turned for a non-zero rotation).
  BitmapRef checkInputBitmap(BitmapRef bmd, const platform::geom::Point* point,
                             int32_t rotation = FlxFrameAngle::ANGLE_0, bool mergeAlpha = false,
                             bool disposeIfBigger = false);
  BitmapRef paint(BitmapRef bmd = nullptr, const platform::geom::Point* point = nullptr, bool mergeAlpha = false,
                  bool disposeIfBigger = false);
  BitmapRef paintRotatedAndFlipped(BitmapRef bmd = nullptr, const platform::geom::Point* point = nullptr,
                                   int32_t rotation = FlxFrameAngle::ANGLE_0, bool flipX = false, bool flipY = false,
                                   bool mergeAlpha = false, bool disposeIfBigger = false);

  // The part of this frame inside a region of its source-size box, as a
  // frame whose source size is that region.
  FrameRef subFrameTo(const RectRef& rect, FrameRef frameToFill = nullptr);
  FrameRef setBorderTo(const PointRef& border, FrameRef frameToFill = nullptr);
  // This frame clipped to a rectangle in source-size coordinates; the
  // rectangle is back at its place afterwards.
  FrameRef clipTo(const RectRef& rect, FrameRef clippedFrame = nullptr);
  FrameRef copyTo(FrameRef clone = nullptr);

  void destroy() override;
  std::string toString() const;

  // Stable sort by the integer between the first prefixLength characters and
  // the last postfixLength characters of each name (no integer counts as 0).
  static void sort(std::vector<FrameRef>& frames, int32_t prefixLength, int32_t postfixLength);
  static int32_t sortByName(const FrameRef& frame1, const FrameRef& frame2, int32_t prefixLength,
                            int32_t postfixLength);
  // The number sorting reads from a name (0 without one).
  static int32_t numberInName(const std::optional<std::string>& name, int32_t prefixLength, int32_t postfixLength);

  // The graphic, or null once it has gone.
  FlxGraphic* get_parent() const { return parent.get(); }

  // Scratch objects owned by the frame.
  platform::geom::Point point1;
  platform::geom::Point point2;
  platform::geom::Rectangle rect;
  flixel::math::FlxMatrix matrix;

  std::optional<std::string> name;
  RectRef frame;
  RectRef uv;
  platform::rt::WeakRef<FlxGraphic> parent;
  int32_t angle;
  bool flipX;
  bool flipY;
  PointRef sourceSize;
  PointRef offset;
  int32_t type = FlxFrameType::REGULAR;
  // a, b, c, d, tx, ty; the tile placement exists only in tile render mode.
  std::array<double, 6> tileMatrix{};
  std::array<double, 6> blitMatrix{};
  bool hasTileMatrix = false;

 private:
  FrameRef targetFrame(FrameRef given);
  FrameRef clipOrSub(const RectRef& area, FrameRef given, bool sub);
  // Maps a clipped box from display orientation back into the bitmap.
  void mapClippedBack(FlxFrame* target, const RectRef& clipped, double fx, double fy, double fw, double fh);
  int32_t parentWidth() const;
  int32_t parentHeight() const;
};

}  // namespace flixel::graphics::frames
