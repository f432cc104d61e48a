#pragma once
// A batch of textured triangles drawn with a bitmap fill: vertex positions
// in camera pixels, indices into this item's vertices, texture coordinates
// and, while coloured, one ARGB colour per vertex (kept, not drawn).

#include <cstdint>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace platform::display {
class Graphics;
}

namespace flixel::graphics::tile {

class FlxDrawTrianglesItem : public FlxDrawBaseItem {
  RT_DECLARE_CLASS(FlxDrawTrianglesItem, FlxDrawBaseItem)
 public:
  // Scratch defaults of addTriangles.
  static platform::rt::Ref<flixel::math::FlxPoint> point;
  static platform::rt::Ref<flixel::math::FlxRect> rect;

  // Grows `bounds` to take in (x, y); returns it.
  static flixel::math::FlxRect* inflateBounds(flixel::math::FlxRect* bounds, double x, double y);

  FlxDrawTrianglesItem();
  ~FlxDrawTrianglesItem() override;

  void reset() override;
  void dispose() override;
  void render(flixel::FlxCamera* camera) override;
  void addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
               platform::geom::ColorTransform* transform = nullptr) override;
  int32_t get_numVertices() const override;
  int32_t get_numTriangles() const override;

  // Appends triangles moved by `position` (default (0, 0)); when their box
  // misses `cameraBounds` (default the game's size) nothing is kept. Weak
  // arguments go back to their pools.
  void addTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                    const std::vector<double>& uvtData, const std::vector<int32_t>* colors = nullptr,
                    flixel::math::FlxPoint* position = nullptr, flixel::math::FlxRect* cameraBounds = nullptr);

  // The drawing of `render` onto any graphics. Nothing without triangles.
  // Does not count a draw call.
  void drawOn(platform::display::Graphics& target, bool smoothing);

  std::vector<double> vertices;
  std::vector<int32_t> indices;
  std::vector<double> uvtData;
  std::vector<int32_t> colors;
  int32_t verticesPosition = 0;
  int32_t indicesPosition = 0;
  int32_t colorsPosition = 0;
  // Box of the triangles added last.
  platform::rt::Ref<flixel::math::FlxRect> bounds;
};

}  // namespace flixel::graphics::tile
