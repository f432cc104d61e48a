#pragma once
// A collection of exactly one frame: a whole graphic, a region of it, a copy
// of another frame's rectangle, or an empty frame of a given size. Every
// factory first looks for an equal collection already cut from the graphic.

#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/FlxGraphicSource.h"

namespace flixel::graphics::frames {

class FlxImageFrame : public FlxFramesCollection {
  RT_DECLARE_CLASS(FlxImageFrame, FlxFramesCollection)
 public:
  using ImageRef = platform::rt::Ref<FlxImageFrame>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;

  explicit FlxImageFrame(FlxGraphic* parent, PointRef border = nullptr);

  // The single frame, null when there is none.
  FrameRef get_frame() const { return frames.empty() ? nullptr : frames.front(); }

  // Null for a null graphic. A region with width or height 0 reaches to the
  // graphic's right or bottom edge.
  static ImageRef fromGraphic(const GraphicRef& graphic, const RectRef& region = nullptr);
  static ImageRef fromRectangle(const flixel::system::FlxGraphicSource& source, const RectRef& region = nullptr);
  static ImageRef fromImage(const flixel::system::FlxGraphicSource& source);
  // One regular frame over the given frame's rectangle (not its offset,
  // rotation or name).
  static ImageRef fromFrame(const FrameRef& source);
  static ImageRef fromEmptyFrame(const GraphicRef& graphic, const RectRef& frameRect);
  static ImageRef fromBitmapAddSpacesAndBorders(const flixel::system::FlxGraphicSource& source,
                                                const PointRef& border, const RectRef& region = nullptr);
  static ImageRef fromFrameAddSpacesAndBorders(const FrameRef& source, const PointRef& border);

  static ImageRef findFrame(const GraphicRef& graphic, const RectRef& frameRect, const PointRef& frameBorder = nullptr);
  static ImageRef findEmptyFrame(const GraphicRef& graphic, const RectRef& frameRect);

  bool equals(const RectRef& rect, const PointRef& border = nullptr) const;
  platform::rt::Ref<FlxFramesCollection> addBorder(const PointRef& border) override;
  void destroy() override;
};

}  // namespace flixel::graphics::frames
