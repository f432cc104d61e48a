/*
 * Turns a recorded command list into ordered layers, and cubic outlines into polygons. The replay
 * visits the commands once, holding fill, line style, blend mode and pen, and collects a fill area
 * and stroke runs side by side. flush() makes one path layer of them before a change of fill,
 * winding or blend mode, before a triangle or quad batch and at the end, which keeps painting
 * order. Layers point into the list, so it must not change while they are in use.
 */
#include "platform/display/GraphicsReplay.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Numbers.h"

namespace platform::display {

namespace {

// Control-point distance of a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

PathOp move(double x, double y) { return {PathOp::MOVE, 0, 0, 0, 0, x, y}; }
PathOp line(double x, double y) { return {PathOp::LINE, 0, 0, 0, 0, x, y}; }
PathOp cubic(double x1, double y1, double x2, double y2, double x, double y) {
  return {PathOp::CUBIC, x1, y1, x2, y2, x, y};
}
PathOp close() { return {PathOp::CLOSE}; }

// Four cubics from the rightmost point through bottom, left and top, the same direction as
// roundRect(). A circle of radius 5 at (10, 10) starts at (15, 10).
void ellipse(PathOps& out, double cx, double cy, double rx, double ry) {
  double kx = rx * kKappa, ky = ry * kKappa;
  out.push_back(move(cx + rx, cy));
  out.push_back(cubic(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry));
  out.push_back(cubic(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy));
  out.push_back(cubic(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry));
  out.push_back(cubic(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy));
  out.push_back(close());
}

// A rectangle whose corners are quarter ellipses with radii (rx, ry) each:
// top-left, top-right, bottom-right, bottom-left.
void roundRect(PathOps& out, double x, double y, double w, double h, const double rx[4], const double ry[4]) {
  // A negative size becomes the same box from its other edge: x 10 with w -4 becomes x 6 with w 4.
  // The clamp below needs w / 2 not to be negative.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  double cx[4], cy[4];
  for (int i = 0; i < 4; ++i) {
    // Half the side is the limit, so neighbouring corners cannot overlap: 80 on a width of 100
    // becomes 50. NaN is replaced first because std::clamp would pass it through.
    cx[i] = std::clamp(std::isnan(rx[i]) ? 0.0 : rx[i], 0.0, w / 2);
    cy[i] = std::clamp(std::isnan(ry[i]) ? 0.0 : ry[i], 0.0, h / 2);
  }
  double r = x + w, b = y + h;
  out.push_back(move(x + cx[0], y));
  out.push_back(line(r - cx[1], y));
  if (cx[1] > 0 && cy[1] > 0)
    out.push_back(cubic(r - cx[1] + cx[1] * kKappa, y, r, y + cy[1] - cy[1] * kKappa, r, y + cy[1]));
  out.push_back(line(r, b - cy[2]));
  if (cx[2] > 0 && cy[2] > 0)
    out.push_back(cubic(r, b - cy[2] + cy[2] * kKappa, r - cx[2] + cx[2] * kKappa, b, r - cx[2], b));
  out.push_back(line(x + cx[3], b));
  if (cx[3] > 0 && cy[3] > 0)
    out.push_back(cubic(x + cx[3] - cx[3] * kKappa, b, x, b - cy[3] + cy[3] * kKappa, x, b - cy[3]));
  out.push_back(line(x, y + cy[0]));
  if (cx[0] > 0 && cy[0] > 0)
    out.push_back(cubic(x, y + cy[0] - cy[0] * kKappa, x + cx[0] - cx[0] * kKappa, y, x + cx[0], y));
  out.push_back(close());
}

class Replay {
 public:
  std::vector<GraphicsLayer> layers;

  void run(const std::vector<GraphicsCommand>& commands) {
    // The whole variant goes along with its alternative because a layer's fill points to the
    // GraphicsCommand, not to the struct inside it.
    for (const GraphicsCommand& command : commands) std::visit([&](const auto& c) { on(c, command); }, command);
    flush();
  }

 private:
  // Emits the collected area and strokes as one layer, or nothing when both are empty. _fill,
  // _line, _blend and the pen stay, so drawing can go on in a new layer; clearing the open flags
  // makes the next op begin its outline with a fresh MOVE.
  void flush() {
    bool filled = _fill && !_fillPath.empty();
    if (filled || !_strokes.empty()) {
      GraphicsLayer layer;
      layer.kind = GraphicsLayer::PATH;
      layer.blendMode = _blend;
      layer.fill = filled ? _fill : nullptr;
      layer.fillPath = std::move(_fillPath);
      layer.winding = _winding;
      layer.strokes = std::move(_strokes);
      layers.push_back(std::move(layer));
    }
    _fillPath.clear();
    _strokes.clear();
    _fillOpen = _strokeOpen = false;
  }

  // Adds a drawing op from the pen to both the fill area and the stroke.
  void draw(const PathOp& op) {
    if (_fill) {
      // The MOVE is written only once something is drawn, so a MoveTo with nothing after it leaves
      // no trace. The pen must still be at its old place here.
      if (!_fillOpen) _fillPath.push_back(move(_penX, _penY));
      _fillOpen = true;
      _fillPath.push_back(op);
    }
    if (_line) {
      if (!_strokeOpen) {
        startRun();
        _strokes.back().path.push_back(move(_penX, _penY));
      }
      _strokeOpen = true;
      _strokes.back().path.push_back(op);
    }
    _penX = op.x;
    _penY = op.y;
  }

  // Styles are compared by address: two LineStyle commands with equal values still give two runs,
  // while outlines drawn under the same command share one until the next flush().
  void startRun() {
    if (_strokes.empty() || _strokes.back().style != _line) _strokes.push_back({_line, {}});
  }

  // A closed outline of its own (shapes).
  void shape(const PathOps& ops) {
    if (ops.empty()) return;
    if (_fill) _fillPath.insert(_fillPath.end(), ops.begin(), ops.end());
    if (_line) {
      startRun();
      auto& path = _strokes.back().path;
      path.insert(path.end(), ops.begin(), ops.end());
    }
    // The outline is closed, so a LineTo that follows starts another one at the shape's first
    // point, taken from the leading MOVE.
    _fillOpen = _strokeOpen = false;
    _penX = ops.front().x;
    _penY = ops.front().y;
  }

  void moveTo(double x, double y) {
    _penX = x;
    _penY = y;
    _fillOpen = _strokeOpen = false;
  }
  void lineTo(double x, double y) { draw(line(x, y)); }
  // From pen (0, 0) with control (30, 0) and anchor (30, 30), the cubic's controls are (20, 0) and
  // (30, 10).
  void curveTo(double cx, double cy, double ax, double ay) {
    // The quadratic as a cubic: controls two thirds of the way to the control point.
    draw(cubic(_penX + 2.0 / 3 * (cx - _penX), _penY + 2.0 / 3 * (cy - _penY), ax + 2.0 / 3 * (cx - ax),
               ay + 2.0 / 3 * (cy - ay), ax, ay));
  }

  // flush() must come first: the area collected so far belongs to the old fill and its winding,
  // which a DrawPath may have changed.
  void beginFill(const GraphicsCommand& command) {
    flush();
    _fill = &command;
    _winding = GraphicsPathWinding::EVEN_ODD;
  }

  // An open fill outline goes on unbroken; only the stroke restarts at the pen. A null _line means
  // no stroke to draw() and shape().
  void on(const gfx::LineStyle& c, const GraphicsCommand&) {
    _line = std::isnan(c.thickness) ? nullptr : &c;
    _strokeOpen = false;
  }
  void on(const gfx::BeginFill&, const GraphicsCommand& command) { beginFill(command); }
  void on(const gfx::BeginGradientFill&, const GraphicsCommand& command) { beginFill(command); }
  void on(const gfx::BeginBitmapFill&, const GraphicsCommand& command) { beginFill(command); }
  void on(const gfx::BeginShaderFill&, const GraphicsCommand& command) { beginFill(command); }
  void on(const gfx::EndFill&, const GraphicsCommand&) {
    flush();
    _fill = nullptr;
  }
  void on(const gfx::MoveTo& c, const GraphicsCommand&) { moveTo(c.x, c.y); }
  void on(const gfx::LineTo& c, const GraphicsCommand&) { lineTo(c.x, c.y); }
  void on(const gfx::CurveTo& c, const GraphicsCommand&) { curveTo(c.controlX, c.controlY, c.anchorX, c.anchorY); }
  void on(const gfx::CubicCurveTo& c, const GraphicsCommand&) {
    draw(cubic(c.controlX1, c.controlY1, c.controlX2, c.controlY2, c.anchorX, c.anchorY));
  }
  void on(const gfx::DrawRect& c, const GraphicsCommand&) {
    PathOps ops{move(c.x, c.y), line(c.x + c.width, c.y), line(c.x + c.width, c.y + c.height),
                line(c.x, c.y + c.height), close()};
    shape(ops);
  }
  void on(const gfx::DrawRoundRect& c, const GraphicsCommand&) {
    double rx = c.ellipseWidth / 2, ry = (std::isnan(c.ellipseHeight) ? c.ellipseWidth : c.ellipseHeight) / 2;
    double rxs[4] = {rx, rx, rx, rx}, rys[4] = {ry, ry, ry, ry};
    PathOps ops;
    roundRect(ops, c.x, c.y, c.width, c.height, rxs, rys);
    shape(ops);
  }
  void on(const gfx::DrawRoundRectComplex& c, const GraphicsCommand&) {
    // roundRect() takes the corners clockwise, so bottom right comes before bottom left here,
    // unlike in the command.
    double r[4] = {c.topLeftRadius, c.topRightRadius, c.bottomRightRadius, c.bottomLeftRadius};
    PathOps ops;
    roundRect(ops, c.x, c.y, c.width, c.height, r, r);
    shape(ops);
  }
  void on(const gfx::DrawCircle& c, const GraphicsCommand&) {
    PathOps ops;
    ellipse(ops, c.x, c.y, std::fabs(c.radius), std::fabs(c.radius));
    shape(ops);
  }
  void on(const gfx::DrawEllipse& c, const GraphicsCommand&) {
    PathOps ops;
    // The centre uses the signed size and the radii its magnitude: x 10 with width -4 gives centre
    // 8 and radius 2, the box from 6 to 10.
    ellipse(ops, c.x + c.width / 2, c.y + c.height / 2, std::fabs(c.width / 2), std::fabs(c.height / 2));
    shape(ops);
  }
  void on(const gfx::DrawPath& c, const GraphicsCommand&) {
    if (_fill && c.winding != _winding) {
      // A different winding fills as an area of its own.
      const GraphicsCommand* fill = _fill;
      flush();
      _fill = fill;
      _winding = c.winding;
    }
    const auto& d = c.data;
    size_t at = 0;
    // Whether n more points, two numbers each, are left. Data that runs out ends the path there
    // and keeps what was already drawn.
    auto has = [&](size_t n) { return at + n * 2 <= d.size(); };
    for (int32_t command : c.commands) {
      switch (static_cast<GraphicsPathCommand>(command)) {
        case GraphicsPathCommand::MOVE_TO:
          if (!has(1)) return;
          moveTo(d[at], d[at + 1]);
          at += 2;
          break;
        case GraphicsPathCommand::WIDE_MOVE_TO:
          if (!has(2)) return;
          moveTo(d[at + 2], d[at + 3]);
          at += 4;
          break;
        case GraphicsPathCommand::LINE_TO:
          if (!has(1)) return;
          lineTo(d[at], d[at + 1]);
          at += 2;
          break;
        case GraphicsPathCommand::WIDE_LINE_TO:
          if (!has(2)) return;
          lineTo(d[at + 2], d[at + 3]);
          at += 4;
          break;
        case GraphicsPathCommand::CURVE_TO:
          if (!has(2)) return;
          curveTo(d[at], d[at + 1], d[at + 2], d[at + 3]);
          at += 4;
          break;
        case GraphicsPathCommand::CUBIC_CURVE_TO:
          if (!has(3)) return;
          draw(cubic(d[at], d[at + 1], d[at + 2], d[at + 3], d[at + 4], d[at + 5]));
          at += 6;
          break;
        // NO_OP and unknown values take no data, so the read position stays in step.
        default: break;
      }
    }
  }
  void on(const gfx::DrawTriangles& c, const GraphicsCommand&) {
    // Paths recorded earlier must lie under the batch. The fill stays open, so later paths go on
    // with it in a layer above.
    flush();
    GraphicsLayer layer;
    layer.kind = GraphicsLayer::TRIANGLES;
    layer.blendMode = _blend;
    layer.fill = _fill;
    layer.triangles = &c;
    layers.push_back(std::move(layer));
  }
  void on(const gfx::DrawQuads& c, const GraphicsCommand&) {
    flush();
    GraphicsLayer layer;
    layer.kind = GraphicsLayer::QUADS;
    layer.blendMode = _blend;
    layer.fill = _fill;
    layer.quads = &c;
    layers.push_back(std::move(layer));
  }
  void on(const gfx::OverrideBlendMode& c, const GraphicsCommand&) {
    // An unchanged mode must not split the area: under even-odd, two overlapping rectangles cancel
    // where they overlap in one layer, but not in two.
    if (c.blendMode == _blend) return;
    // Keeps the open fill and pen: only what follows takes the new mode.
    const GraphicsCommand* fill = _fill;
    flush();
    _fill = fill;
    _blend = c.blendMode;
  }

  const GraphicsCommand* _fill = nullptr;
  const gfx::LineStyle* _line = nullptr;
  BlendMode _blend = BlendMode::NORMAL;
  GraphicsPathWinding _winding = GraphicsPathWinding::EVEN_ODD;
  PathOps _fillPath;
  std::vector<StrokeRun> _strokes;
  // Whether the current outline already has its MOVE in the fill path and in the last stroke run.
  bool _fillOpen = false, _strokeOpen = false;
  double _penX = 0, _penY = 0;
};

}  // namespace

std::vector<GraphicsLayer> GraphicsReplay::build(const std::vector<GraphicsCommand>& commands) {
  Replay replay;
  replay.run(commands);
  // A member is not moved implicitly on return; without std::move the layers would be copied.
  return std::move(replay.layers);
}

std::vector<GraphicsReplay::Polygon> GraphicsReplay::flatten(const PathOps& path, double tolerance) {
  std::vector<Polygon> out;
  double x = 0, y = 0;
  tolerance = std::max(tolerance, 1e-3);
  for (const PathOp& op : path) {
    switch (op.kind) {
      case PathOp::MOVE:
        out.push_back({{op.x, op.y}});
        x = op.x;
        y = op.y;
        break;
      case PathOp::LINE:
        if (out.empty()) out.push_back({{x, y}});
        out.back().emplace_back(op.x, op.y);
        x = op.x;
        y = op.y;
        break;
      case PathOp::CUBIC: {
        if (out.empty()) out.push_back({{x, y}});
        double length = std::hypot(op.x1 - x, op.y1 - y) + std::hypot(op.x2 - op.x1, op.y2 - op.y1) +
                        std::hypot(op.x - op.x2, op.y - op.y2);
        // A control polygon of length 100 at tolerance 0.25 gives sqrt(400) = 20 pieces. At least
        // one piece keeps the end point of a curve of no length, and 256 bounds the work for huge
        // ones.
        double pieces = std::clamp(std::ceil(std::sqrt(length / tolerance)), 1.0, 256.0);
        int32_t n = platform::rt::toInt32(pieces);
        for (int32_t i = 1; i <= n; ++i) {
          double t = static_cast<double>(i) / n, u = 1 - t;
          double px = u * u * u * x + 3 * u * u * t * op.x1 + 3 * u * t * t * op.x2 + t * t * t * op.x;
          double py = u * u * u * y + 3 * u * u * t * op.y1 + 3 * u * t * t * op.y2 + t * t * t * op.y;
          out.back().emplace_back(px, py);
        }
        x = op.x;
        y = op.y;
        break;
      }
      case PathOp::CLOSE:
        // The first point is not repeated at the end; only the pen goes back to it.
        if (!out.empty() && !out.back().empty()) {
          x = out.back().front().first;
          y = out.back().front().second;
        }
        break;
    }
  }
  return out;
}

}  // namespace platform::display
