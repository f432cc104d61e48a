#pragma once
// A graphic, a region of it or one atlas frame cut into a grid of equal
// tiles, numbered row by row. Every factory first looks for an equal grid
// already cut from the graphic, so a sheet is cut the same way only once.

#include <cstdint>
#include <vector>

#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/FlxGraphicSource.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames;

class FlxTileFrames : public FlxFramesCollection {
  RT_DECLARE_CLASS(FlxTileFrames, FlxFramesCollection)
 public:
  using TilesRef = platform::rt::Ref<FlxTileFrames>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;

  explicit FlxTileFrames(FlxGraphic* parent, PointRef border = nullptr);

  // The tile in `column` of `row`; null outside the list.
  FrameRef getByTilePosition(int32_t column, int32_t row) const;

  static TilesRef fromGraphic(const GraphicRef& graphic, const PointRef& tileSize, const RectRef& region = nullptr,
                              const PointRef& tileSpacing = nullptr);
  static TilesRef fromRectangle(const flixel::system::FlxGraphicSource& source, const PointRef& tileSize,
                                const RectRef& region = nullptr, const PointRef& tileSpacing = nullptr);
  // Cut in the frame's own (untrimmed) coordinates.
  static TilesRef fromFrame(const FrameRef& frame, const PointRef& tileSize, const PointRef& tileSpacing = nullptr);
  // A one-row grid that lists the given frames (it does not own them); null
  // for an empty list or frames of different graphics or sizes.
  static TilesRef fromFrames(const std::vector<FrameRef>& frames);
  static TilesRef fromAtlasByPrefix(const platform::rt::Ref<FlxAtlasFrames>& atlasFrames, const std::string& prefix);
  static TilesRef fromBitmapAddSpacesAndBorders(const flixel::system::FlxGraphicSource& source,
                                                const PointRef& tileSize, const PointRef& tileSpacing = nullptr,
                                                const PointRef& border = nullptr, const RectRef& region = nullptr);
  static TilesRef fromFrameAddSpacesAndBorders(const FrameRef& frame, const PointRef& tileSize,
                                               const PointRef& tileSpacing = nullptr, const PointRef& border = nullptr);
  static TilesRef combineTileSets(const std::vector<flixel::system::FlxGraphicSource>& bitmaps,
                                  const PointRef& tileSize, const PointRef& spacing = nullptr,
                                  const PointRef& border = nullptr);
  static TilesRef combineTileFrames(const std::vector<TilesRef>& tileframes, const PointRef& spacing = nullptr,
                                    const PointRef& border = nullptr);

  static TilesRef findFrame(const GraphicRef& graphic, const PointRef& tileSize, const RectRef& region = nullptr,
                            const FrameRef& atlasFrame = nullptr, const PointRef& tileSpacing = nullptr,
                            const PointRef& border = nullptr);
  bool equals(const PointRef& tileSize, const RectRef& region = nullptr, const FrameRef& atlasFrame = nullptr,
              const PointRef& tileSpacing = nullptr, const PointRef& border = nullptr) const;

  platform::rt::Ref<FlxFramesCollection> addBorder(const PointRef& border) override;
  void destroy() override;

  FrameRef atlasFrame;
  RectRef region;
  PointRef tileSize;
  PointRef tileSpacing;
  int32_t numRows = 0;
  int32_t numCols = 0;
};

}  // namespace flixel::graphics::frames
