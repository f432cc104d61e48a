#pragma once
// Reads a Graphics command list the way GraphicsCommand.h describes it and
// hands back what to draw, in order: filled and stroked path layers (all
// curves and shapes as cubic Bezier outlines) and the triangle and quad
// batches. The CPU rasteriser draws these layers; the GPU renderer can read
// the same ones and flatten the outlines into polygons.

#include <utility>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/GraphicsCommand.h"

namespace platform::display {

struct PathOp {
  enum Kind { MOVE, LINE, CUBIC, CLOSE };
  Kind kind;
  // CUBIC uses both control points; MOVE and LINE only (x, y).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};
using PathOps = std::vector<PathOp>;

struct StrokeRun {
  const gfx::LineStyle* style;
  PathOps path;
};

struct GraphicsLayer {
  enum Kind { PATH, TRIANGLES, QUADS };
  Kind kind = PATH;
  BlendMode blendMode = BlendMode::NORMAL;
  // The Begin...Fill command in force, or null (strokes only).
  const GraphicsCommand* fill = nullptr;
  PathOps fillPath;
  GraphicsPathWinding winding = GraphicsPathWinding::EVEN_ODD;
  // Drawn over the fill, in order.
  std::vector<StrokeRun> strokes;
  const gfx::DrawTriangles* triangles = nullptr;
  const gfx::DrawQuads* quads = nullptr;
};

class GraphicsReplay {
 public:
  // The layers point into `commands`, which must outlive them.
  static std::vector<GraphicsLayer> build(const std::vector<GraphicsCommand>& commands);

  // The outlines as polygons (one per MOVE), curves split until no piece
  // strays more than about `tolerance` from the curve.
  using Polygon = std::vector<std::pair<double, double>>;
  static std::vector<Polygon> flatten(const PathOps& path, double tolerance = 0.25);
};

}  // namespace platform::display
