#pragma once
// The recorded drawing of a Graphics: one command per call, in call order,
// since the last clear(). The CPU rasteriser and the GPU renderer read the
// same list (Graphics::get_commands) and give it the same meaning:
//
// - Fills. BeginFill, BeginGradientFill, BeginBitmapFill and BeginShaderFill
//   start a fill and EndFill ends it; starting a fill ends the one before.
//   Every path command between the start and the end adds to that fill's
//   area, which is filled even-odd (DrawPath chooses its own winding), each
//   outline closed by the fill. A path drawn with no fill open is only
//   stroked.
// - Lines. LineStyle sets the stroke for the path commands that follow; a
//   NaN thickness means no stroke, 0 a hairline one pixel wide. A fill's
//   strokes lie above its area. DrawRect and the other shapes are closed
//   outlines; MoveTo / LineTo / CurveTo / CubicCurveTo paths are stroked
//   open, as drawn.
// - The pen starts at (0, 0); MoveTo moves it and starts a new outline;
//   LineTo and the curves draw from it and move it. Shapes leave it at their
//   first point.
// - DrawTriangles and DrawQuads draw at once with the fill that is open
//   (normally a bitmap or shader fill), not as part of its area.
// - OverrideBlendMode sets the blend mode of everything drawn after it.
//
// Colours are 24-bit RGB with a separate alpha fraction, as the calls take
// them.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

enum class GradientType : int32_t { LINEAR = 0, RADIAL = 1 };
enum class SpreadMethod : int32_t { PAD = 0, REFLECT = 1, REPEAT = 2 };
// LINEAR_RGB blends the stops in linear light, RGB in the stored (sRGB) values.
enum class InterpolationMethod : int32_t { LINEAR_RGB = 0, RGB = 1 };
// NORMAL scales the stroke with the drawing; NONE keeps it in device pixels.
// HORIZONTAL and VERTICAL are drawn as NORMAL.
enum class LineScaleMode : int32_t { HORIZONTAL = 0, NONE = 1, NORMAL = 2, VERTICAL = 3 };
enum class CapsStyle : int32_t { NONE = 0, ROUND = 1, SQUARE = 2 };
enum class JointStyle : int32_t { BEVEL = 0, MITER = 1, ROUND = 2 };
// Which triangles DrawTriangles skips by their screen winding.
enum class TriangleCulling : int32_t { NEGATIVE = 0, NONE = 1, POSITIVE = 2 };
enum class GraphicsPathWinding : int32_t { EVEN_ODD = 0, NON_ZERO = 1 };
// DrawPath commands; the wide forms take an extra (ignored) point first.
enum class GraphicsPathCommand : int32_t {
  NO_OP = 0,
  MOVE_TO = 1,
  LINE_TO = 2,
  CURVE_TO = 3,
  WIDE_MOVE_TO = 4,
  WIDE_LINE_TO = 5,
  CUBIC_CURVE_TO = 6,
};

namespace gfx {

struct LineStyle {
  double thickness;  // NaN: no stroke
  uint32_t color;    // 0xRRGGBB
  double alpha;
  bool pixelHinting;
  LineScaleMode scaleMode;
  CapsStyle caps;
  JointStyle joints;
  double miterLimit;
};

struct BeginFill {
  uint32_t color;  // 0xRRGGBB
  double alpha;
};

// Stops at ratio / 255 along the gradient, which runs from -819.2 to 819.2
// along x in gradient space; `matrix` maps gradient space to the drawing
// (none: identity). A radial gradient is centred on the origin with radius
// 819.2 and its focal point at focalPointRatio x 819.2 on the x axis.
struct BeginGradientFill {
  GradientType type;
  std::vector<uint32_t> colors;  // 0xRRGGBB
  std::vector<double> alphas;
  std::vector<int32_t> ratios;   // 0..255, one per colour
  std::optional<geom::Matrix> matrix;
  SpreadMethod spreadMethod;
  InterpolationMethod interpolationMethod;
  double focalPointRatio;
};

// `matrix` maps bitmap pixels to the drawing (none: identity). Without
// repeat, the edge pixels extend beyond the bitmap.
struct BeginBitmapFill {
  platform::rt::Ref<BitmapData> bitmap;
  std::optional<geom::Matrix> matrix;
  bool repeat;
  bool smooth;
};

// `shader` is the GPU shader object; only the GPU renderer draws with it.
struct BeginShaderFill {
  platform::rt::Ref<platform::rt::Object> shader;
  std::optional<geom::Matrix> matrix;
};

struct EndFill {};

struct MoveTo {
  double x, y;
};
struct LineTo {
  double x, y;
};
// Quadratic curve from the pen through the control point to the anchor.
struct CurveTo {
  double controlX, controlY, anchorX, anchorY;
};
struct CubicCurveTo {
  double controlX1, controlY1, controlX2, controlY2, anchorX, anchorY;
};

struct DrawRect {
  double x, y, width, height;
};
// Corners are quarter ellipses of ellipseWidth x ellipseHeight.
struct DrawRoundRect {
  double x, y, width, height, ellipseWidth, ellipseHeight;
};
// One corner radius each.
struct DrawRoundRectComplex {
  double x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius, bottomRightRadius;
};
struct DrawCircle {
  double x, y, radius;
};
// The ellipse inside the box.
struct DrawEllipse {
  double x, y, width, height;
};

// `commands` are GraphicsPathCommand values; `data` holds their points, x
// then y (two per point; a curve takes control then anchor, a cubic two
// controls then anchor).
struct DrawPath {
  std::vector<int32_t> commands;
  std::vector<double> data;
  GraphicsPathWinding winding;
};

// `vertices` are x, y pairs; `indices` three per triangle (empty: vertices
// taken three by three); `uvtData` u, v (or u, v, t) per vertex in 0..1 of
// the fill's bitmap.
struct DrawTriangles {
  std::vector<double> vertices;
  std::vector<int32_t> indices;
  std::vector<double> uvtData;
  TriangleCulling culling;
};

// Per quad, `rects` holds x, y, width, height of the source rectangle in the
// fill's texture pixels (or, with `indices`, the rectangles the indices
// choose from) and `transforms` a, b, c, d, tx, ty mapping a width x height
// quad at the origin into the drawing (or tx, ty only, two per quad).
// `shaderState` is what the shader snapshot hook (Graphics::
// setShaderSnapshot) returned for the open shader fill when the quads were
// recorded: the parameter values these quads are drawn with.
struct DrawQuads {
  std::vector<double> rects;
  std::vector<int32_t> indices;
  std::vector<double> transforms;
  platform::rt::Ref<platform::rt::Object> shaderState;
};

struct OverrideBlendMode {
  BlendMode blendMode;
};

}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::LineStyle, gfx::BeginFill, gfx::BeginGradientFill, gfx::BeginBitmapFill, gfx::BeginShaderFill,
                 gfx::EndFill, gfx::MoveTo, gfx::LineTo, gfx::CurveTo, gfx::CubicCurveTo, gfx::DrawRect,
                 gfx::DrawRoundRect, gfx::DrawRoundRectComplex, gfx::DrawCircle, gfx::DrawEllipse, gfx::DrawPath,
                 gfx::DrawTriangles, gfx::DrawQuads, gfx::OverrideBlendMode>;

}  // namespace platform::display
