#pragma once
// Draws a Graphics' layers with Cairo into a premultiplied ARGB32 buffer
// covering one pixel region of a target bitmap. BitmapData::draw converts
// the result to straight alpha and composites it.
//
// Shader fills are drawn by the GPU renderer only: their paths and quads
// are skipped here. Quads with a bitmap or solid fill are drawn.

#include <cstdint>
#include <vector>

#include "platform/display/DrawState.h"

namespace platform::geom {
class Matrix;
}

namespace platform::display {

class Graphics;

class CairoRasterizer {
 public:
  // The pixels the drawing may touch under the matrix (strokes and
  // antialiasing included); empty when nothing is drawn.
  static IntRect deviceBounds(const Graphics& graphics, const geom::Matrix& matrix);
  // `out` holds region.width() x region.height() premultiplied pixels,
  // 0xAARRGGBB in native order, cleared by the caller.
  // Bitmap fills are smoothed by their own flag.
  static void render(const Graphics& graphics, const geom::Matrix& matrix, const IntRect& region,
                     std::vector<uint32_t>& out);
};

}  // namespace platform::display
