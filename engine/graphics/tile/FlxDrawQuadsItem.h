#pragma once
// A batch of textured quads drawn through the engine shader. Per quad it
// keeps the source rectangle and the matrix; per vertex the alpha and, when
// the batch is coloured, the colour multipliers and offsets, so quads that
// differ only in opacity or tint still share one draw call.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"

namespace platform::display {
class Graphics;
}
namespace platform::gl {
class ShaderParameter;
}

namespace flixel::graphics::tile {

class FlxDrawQuadsItem : public FlxDrawBaseItem {
  RT_DECLARE_CLASS(FlxDrawQuadsItem, FlxDrawBaseItem)
 public:
  static constexpr int32_t VERTICES_PER_QUAD = 4;

  // Makes a bool uniform's value exactly [value]; a null parameter (a
  // shader without that uniform) is left alone.
  static void setParameterValue(platform::gl::ShaderParameter* parameter, bool value);

  FlxDrawQuadsItem();
  ~FlxDrawQuadsItem() override;

  void reset() override;
  void dispose() override;
  void render(flixel::FlxCamera* camera) override;
  void addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
               platform::geom::ColorTransform* transform = nullptr) override;

  // After addQuad, for a batch whose shader carries per-sprite numbers
  // (get_batchValues): the drawn sprite's own shader's numbers, once per
  // vertex of the quad just added. Nothing when that quad was skipped.
  void addBatchValues(const FlxGraphicsShader& source);

  // The drawing of `render` onto any graphics: shader set-up, blend, shader
  // fill and quads; `smoothing` picks the texture filter. Nothing for an
  // empty batch. Does not count a draw call.
  void drawOn(platform::display::Graphics& target, bool smoothing);

  // Null: the graphic's own shader.
  platform::rt::Ref<FlxGraphicsShader> shader;
  // x, y, width, height of each quad's frame region, in bitmap pixels.
  std::vector<double> rects;
  // a, b, c, d, tx, ty of each quad, mapping the region into camera pixels.
  std::vector<double> transforms;
  // One alpha per vertex.
  std::vector<double> alphas;
  // Per vertex: red, green, blue multipliers, then 1. Made on first need.
  std::optional<std::vector<double>> colorMultipliers;
  // Per vertex: red, green, blue, alpha offsets in 0..255. Made on first need.
  std::optional<std::vector<double>> colorOffsets;
  // Per vertex: the numbers of the sprites' own shaders, for a batch shader.
  std::vector<double> batchValues;
};

}  // namespace flixel::graphics::tile
