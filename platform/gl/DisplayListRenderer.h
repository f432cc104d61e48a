#pragma once
// Draws a display tree with GL, depth first in child order: each object's
// matrix, alpha, colour transform and blend mode concatenated down the tree,
// scroll rectangles as clips, filters as shader passes over an off-screen
// copy of the object, and each Graphics command list:
//
// - solid and bitmap fills of rectangles, polygons, curves, circles,
//   ellipses, rounded rectangles and paths (curves flattened, even-odd);
// - bitmap-filled triangles; shader-filled quads with the values recorded
//   with them (the default graphics shader for bitmap-filled quads);
// - lists with strokes or gradient fills (and no shader fill) are drawn by
//   the CPU rasteriser into a bitmap that is cached while the list, the
//   object's matrix and the target stay the same.
//
// Masks and cacheAsBitmap are not applied; NON_ZERO paths fill even-odd.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/gl/GraphicsShader.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/TextureCache.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::gl {

class ShaderFilter;

class DisplayListRenderer : public rt::Object {
  RT_DECLARE_CLASS(DisplayListRenderer, rt::Object)
 public:
  // Needs the GL context current.
  DisplayListRenderer();
  ~DisplayListRenderer() override;

  // Draws the tree into the window's frame buffer (width x height pixels)
  // over `background` (0xAARRGGBB).
  void render(const display::DisplayObject& root, int width, int height, uint32_t background);
  // The same into an off-screen target, read back as a bitmap.
  rt::Ref<display::BitmapData> renderToBitmap(const display::DisplayObject& root, int width, int height,
                                              uint32_t background);
  // The pixels of what was drawn last (the window's frame before the swap).
  rt::Ref<display::BitmapData> readFrame(int x, int y, int width, int height);

  Renderer& get_renderer() { return *_renderer; }
  TextureCache& get_textures() { return *_textures; }
  int get_drawCalls() const { return _renderer->drawCalls; }

 private:
  struct State {
    geom::Matrix matrix;
    double alpha = 1;
    geom::ColorTransform colorTransform;
    display::BlendMode blend = display::BlendMode::NORMAL;
  };
  struct Raster {
    rt::WeakRef<display::Graphics> graphics;
    uint64_t version = 0;
    geom::Matrix matrix;
    int x = 0, y = 0, width = 0, height = 0;
    rt::Ref<display::BitmapData> bitmap;
  };

  void renderObject(const display::DisplayObject& object, const State& parent);
  void renderContent(const display::DisplayObject& object, const State& state);
  void renderGraphics(const display::Graphics& graphics, const State& state);
  void rasterGraphics(const display::Graphics& graphics, const State& state);
  void renderBitmap(const display::BitmapData& bitmap, bool smoothing, const State& state);
  void applyFilters(const std::vector<ShaderFilter*>& filters, RenderTarget& layer, size_t depth,
                    display::BlendMode blend);
  RenderTarget& layerTarget(size_t index);
  void finishFrame();

  rt::Ref<Renderer> _renderer;
  rt::Ref<TextureCache> _textures;
  rt::Ref<GraphicsShader> _bitmapShader;
  std::vector<rt::Ref<RenderTarget>> _layers;
  size_t _layerDepth = 0;
  std::unordered_map<const display::Graphics*, Raster> _rasters;
  rt::Ref<RenderTarget> _offscreen;
};

}  // namespace platform::gl
