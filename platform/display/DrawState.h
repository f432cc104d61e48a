#pragma once
// What a CPU draw into a bitmap carries down the display tree: the matrix
// from the drawn object's space to the bitmap's pixels, the colour transform
// and blend mode in force, the pixel clip and whether bitmaps are smoothed.

#include <algorithm>
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace platform::display {

// Whole pixels [x0, x1) x [y0, y1).
struct IntRect {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int32_t width() const { return empty() ? 0 : x1 - x0; }
  int32_t height() const { return empty() ? 0 : y1 - y0; }
  IntRect intersect(const IntRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// Where a matrix sends a point.
inline double mapX(const geom::Matrix& m, double x, double y) { return m.a * x + m.c * y + m.tx; }
inline double mapY(const geom::Matrix& m, double x, double y) { return m.b * x + m.d * y + m.ty; }

struct DrawState {
  geom::Matrix matrix;
  geom::ColorTransform colorTransform;
  BlendMode blendMode = BlendMode::NORMAL;
  IntRect clip;
  bool smoothing = false;
};

}  // namespace platform::display
