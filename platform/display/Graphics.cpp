/*
 * Records drawing calls as a command list and keeps bounds, pen position and a version stamp
 * beside it. Shape methods append their command through record and grow the bounds through
 * include, which maintains one box for the bare geometry and one widened by the current line
 * reach. A line style must therefore be set before the shapes it is to widen. Clearing resets this
 * state but saves quad buffers and shader snapshots, which later quad batches take up again. The
 * version counter and the snapshot hook are shared by all instances.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GrowingAssign.h"

namespace platform::display {

using platform::rt::make;
using platform::rt::Ref;

namespace {

// One counter serves all instances, so two Graphics never carry the same non-zero version; 0 means
// nothing was ever recorded, cleared or copied. The counter is not synchronised between threads.
uint64_t nextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

Graphics::ShaderSnapshot& snapshotHook() {
  static Graphics::ShaderSnapshot hook;
  return hook;
}

// Commands outlive the call, so they store the matrix by value; a null pointer becomes an empty
// optional.
std::optional<geom::Matrix> copyOf(const geom::Matrix* m) {
  if (!m) return std::nullopt;
  return *m;
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

Graphics::ShaderSnapshot Graphics::setShaderSnapshot(ShaderSnapshot snapshot) {
  // Handing back the replaced hook lets the caller restore it later.
  return std::exchange(snapshotHook(), std::move(snapshot));
}

void Graphics::record(GraphicsCommand command) {
  _commands.push_back(std::move(command));
  _version = nextVersion();
}

void Graphics::include(double x, double y) {
  // One NaN or infinity would spoil the bounds until the next clear, so such points are left out,
  // though their command stays recorded.
  if (!finite(x) || !finite(y)) return;
  // A reach of -1, meaning no line style, counts as zero here.
  double r = std::max(_lineReach, 0.0);
  // The first point sets both boxes outright; merging it with the zeroed fields would stretch the
  // bounds to the origin.
  if (!_hasBounds) {
    _hasBounds = true;
    _x0 = _x1 = x;
    _y0 = _y1 = y;
    _sx0 = x - r;
    _sx1 = x + r;
    _sy0 = y - r;
    _sy1 = y + r;
    return;
  }
  _x0 = std::min(_x0, x);
  _x1 = std::max(_x1, x);
  _y0 = std::min(_y0, y);
  _y1 = std::max(_y1, y);
  _sx0 = std::min(_sx0, x - r);
  _sx1 = std::max(_sx1, x + r);
  _sy0 = std::min(_sy0, y - r);
  _sy1 = std::max(_sy1, y + r);
}

// The corners may come in any order, since include takes minimum and maximum: x 10 with width -4
// gives 6 to 10.
void Graphics::includeStroked(double x0, double y0, double x1, double y1) {
  include(x0, y0);
  include(x1, y0);
  include(x0, y1);
  include(x1, y1);
}

void Graphics::clear() {
  // Quad buffers go back to the spares in recording order, so next frame's
  // batches find buffers of about their own sizes.
  size_t spare = 0;
  for (auto& command : _commands) {
    auto* quads = std::get_if<gfx::DrawQuads>(&command);
    if (!quads) continue;
    if (spare < _spareQuads.size()) {
      // drawQuads left an emptied command in the slot it took from; the swap refills it, and what
      // was in the slot dies with the list below.
      std::swap(_spareQuads[spare], *quads);
    } else {
      // More batches than spares: the pool grows to the largest number of batches seen.
      _spareQuads.push_back(std::move(*quads));
    }
    ++spare;
  }
  _spareQuadsUsed = 0;
  _commands.clear();
  _hasBounds = false;
  _x0 = _y0 = _x1 = _y1 = _sx0 = _sy0 = _sx1 = _sy1 = 0;
  _strokeExtent = 0;
  // Clearing also ends the line style, so later shapes get no stroke reach until lineStyle is
  // called again.
  _lineReach = -1;
  _penX = _penY = 0;
  _shader = nullptr;
  _version = nextVersion();
}

// Copies pen, line reach and open shader too, so drawing can go on where the other one stopped.
// The spare quad buffers stay this object's own. A null or self copy changes nothing, not even the
// version.
void Graphics::copyFrom(const Graphics* other) {
  if (!other || other == this) return;
  _commands = other->_commands;
  _hasBounds = other->_hasBounds;
  _x0 = other->_x0;
  _y0 = other->_y0;
  _x1 = other->_x1;
  _y1 = other->_y1;
  _sx0 = other->_sx0;
  _sy0 = other->_sy0;
  _sx1 = other->_sx1;
  _sy1 = other->_sy1;
  _strokeExtent = other->_strokeExtent;
  _lineReach = other->_lineReach;
  _penX = other->_penX;
  _penY = other->_penY;
  _shader = other->_shader;
  _version = nextVersion();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting,
                         LineScaleMode scaleMode, CapsStyle caps, JointStyle joints, double miterLimit) {
  // The mask drops the top byte of the colour; opacity travels in alpha alone.
  record(gfx::LineStyle{thickness, color & 0xFFFFFF, alpha, pixelHinting, scaleMode, caps, joints, miterLimit});
  if (std::isnan(thickness)) {
    // The stroke extent keeps its maximum, because strokes recorded earlier are still in the list.
    _lineReach = -1;
    return;
  }
  // Anything thinner than 1, hairlines included, is reckoned as 1, giving a half width of 0.5.
  double half = std::max(thickness, 1.0) / 2;
  double factor = 1;
  // Mitred corners and square caps stick out beyond half the width; the larger factor wins, they
  // do not add up. Thickness 10 with miter limit 3 reaches 5 * 3 = 15; with round joints and
  // square caps it reaches about 7.07.
  if (joints == JointStyle::MITER) factor = std::max(factor, std::max(miterLimit, 1.0));
  if (caps == CapsStyle::SQUARE) factor = std::max(factor, std::sqrt(2.0));
  _lineReach = half * factor;
  _strokeExtent = std::max(_strokeExtent, _lineReach);
}

void Graphics::beginFill(uint32_t color, double alpha) {
  // Every other fill, and endFill, drops the shader, so that drawQuads does not take a snapshot
  // for a fill that is over.
  _shader = nullptr;
  record(gfx::BeginFill{color & 0xFFFFFF, alpha});
}

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<int32_t> ratios, const geom::Matrix* matrix, SpreadMethod spreadMethod,
                                 InterpolationMethod interpolationMethod, double focalPointRatio) {
  _shader = nullptr;
  for (auto& c : colors) c &= 0xFFFFFF;
  record(gfx::BeginGradientFill{type, std::move(colors), std::move(alphas), std::move(ratios), copyOf(matrix),
                                spreadMethod, interpolationMethod, focalPointRatio});
}

void Graphics::beginBitmapFill(BitmapData* bitmap, const geom::Matrix* matrix, bool repeat, bool smooth) {
  _shader = nullptr;
  record(gfx::BeginBitmapFill{Ref<BitmapData>(bitmap), copyOf(matrix), repeat, smooth});
}

void Graphics::beginShaderFill(platform::rt::Object* shader, const geom::Matrix* matrix) {
  // Remembered beside the command because drawQuads passes it to the snapshot hook; a null shader
  // leaves nothing to snapshot.
  _shader = shader;
  record(gfx::BeginShaderFill{Ref<platform::rt::Object>(shader), copyOf(matrix)});
}

void Graphics::endFill() {
  _shader = nullptr;
  record(gfx::EndFill{});
}

// A move alone draws nothing, so the bounds stay as they are; the next line or curve adds this
// point as its start.
void Graphics::moveTo(double x, double y) {
  record(gfx::MoveTo{x, y});
  _penX = x;
  _penY = y;
}

void Graphics::lineTo(double x, double y) {
  record(gfx::LineTo{x, y});
  // The start point is added at drawing time so that it is widened by the line style now in force.
  include(_penX, _penY);
  include(x, y);
  _penX = x;
  _penY = y;
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
  record(gfx::CurveTo{controlX, controlY, anchorX, anchorY});
  include(_penX, _penY);
  // The curve stays within the hull of its points, so including the control point never makes the
  // box too small, only sometimes too large: from (0,0) by (50,100) to (100,0) the curve peaks at
  // y 50, the box at 100.
  include(controlX, controlY);
  include(anchorX, anchorY);
  _penX = anchorX;
  _penY = anchorY;
}

void Graphics::cubicCurveTo(double controlX1, double controlY1, double controlX2, double controlY2, double anchorX,
                            double anchorY) {
  record(gfx::CubicCurveTo{controlX1, controlY1, controlX2, controlY2, anchorX, anchorY});
  include(_penX, _penY);
  include(controlX1, controlY1);
  include(controlX2, controlY2);
  include(anchorX, anchorY);
  _penX = anchorX;
  _penY = anchorY;
}

void Graphics::drawRect(double x, double y, double width, double height) {
  record(gfx::DrawRect{x, y, width, height});
  includeStroked(x, y, x + width, y + height);
  _penX = x;
  _penY = y;
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  // Resolved before recording, so the command carries the width in place of the NaN default.
  if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
  record(gfx::DrawRoundRect{x, y, width, height, ellipseWidth, ellipseHeight});
  includeStroked(x, y, x + width, y + height);
  _penX = x;
  _penY = y;
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                                    double topRightRadius, double bottomLeftRadius, double bottomRightRadius) {
  record(gfx::DrawRoundRectComplex{x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                   bottomRightRadius});
  includeStroked(x, y, x + width, y + height);
  _penX = x;
  _penY = y;
}

void Graphics::drawCircle(double x, double y, double radius) {
  record(gfx::DrawCircle{x, y, radius});
  includeStroked(x - radius, y - radius, x + radius, y + radius);
  // The pen ends at the rightmost point of the circle, which is where a following lineTo starts.
  _penX = x + radius;
  _penY = y;
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  record(gfx::DrawEllipse{x, y, width, height});
  includeStroked(x, y, x + width, y + height);
  _penX = x + width;
  _penY = y + height / 2;
}

void Graphics::drawPath(std::vector<int32_t> commands, std::vector<double> data, GraphicsPathWinding winding) {
  // Bounds from every point the commands use, pen first.
  size_t at = 0;
  // Reads the next x,y pair, moves the pen there and adds it to the bounds if asked. False means
  // the data ran out, with pen and bounds left alone.
  auto point = [&](bool draw) {
    if (at + 2 > data.size()) return false;
    if (draw) include(data[at], data[at + 1]);
    _penX = data[at];
    _penY = data[at + 1];
    at += 2;
    return true;
  };
  for (int32_t c : commands) {
    bool ok = true;
    switch (static_cast<GraphicsPathCommand>(c)) {
      case GraphicsPathCommand::MOVE_TO: ok = point(false); break;
      // The wide forms carry an extra pair ahead of the real point, which is skipped. This may
      // step past the end; the size check in point catches that.
      case GraphicsPathCommand::WIDE_MOVE_TO: at += 2; ok = point(false); break;
      case GraphicsPathCommand::LINE_TO: include(_penX, _penY); ok = point(true); break;
      case GraphicsPathCommand::WIDE_LINE_TO: include(_penX, _penY); at += 2; ok = point(true); break;
      // The && stops at the first missing point, while points read before it have already counted.
      case GraphicsPathCommand::CURVE_TO: include(_penX, _penY); ok = point(true) && point(true); break;
      case GraphicsPathCommand::CUBIC_CURVE_TO:
        include(_penX, _penY);
        ok = point(true) && point(true) && point(true);
        break;
      // Other command values use up no data.
      default: break;
    }
    // Short data ends only the bounds calculation; the command and data arrays are recorded whole.
    if (!ok) break;
  }
  // Recorded last because the moves empty both arrays, which the loop above still reads.
  record(gfx::DrawPath{std::move(commands), std::move(data), winding});
}

void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int32_t> indices, std::vector<double> uvtData,
                             TriangleCulling culling) {
  // Every vertex counts, whether or not an index uses it; an odd value at the end is ignored. The
  // pen does not move.
  for (size_t i = 0; i + 1 < vertices.size(); i += 2) include(vertices[i], vertices[i + 1]);
  record(gfx::DrawTriangles{std::move(vertices), std::move(indices), std::move(uvtData), culling});
}

void Graphics::drawQuads(const std::vector<double>& rects, const std::vector<int32_t>& indices,
                         const std::vector<double>& transforms) {
  size_t rectCount = rects.size() / 4;
  // Without indices each rectangle makes one quad; with them each index makes one, so a rectangle
  // can repeat.
  size_t quads = indices.empty() ? rectCount : indices.size();
  // The length of the array decides its layout: six numbers per quad are a full matrix, two a
  // plain offset. For 3 quads, 18 or more mean matrices, 6 to 17 offsets, and fewer leave the
  // bounds untransformed.
  bool full = !transforms.empty() && transforms.size() >= quads * 6;
  bool translateOnly = !full && !transforms.empty() && transforms.size() >= quads * 2;
  for (size_t q = 0; q < quads; ++q) {
    // A negative index is taken as 0 and one past the end adds nothing to the bounds; the recorded
    // indices stay as given.
    size_t r = indices.empty() ? q : static_cast<size_t>(std::max(indices[q], 0));
    if (r >= rectCount) continue;
    // Only the size matters here: the quad's corner is at its own origin before the transform,
    // whatever the rectangle's x and y.
    double w = rects[r * 4 + 2], h = rects[r * 4 + 3];
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    if (full) {
      a = transforms[q * 6];
      b = transforms[q * 6 + 1];
      c = transforms[q * 6 + 2];
      d = transforms[q * 6 + 3];
      tx = transforms[q * 6 + 4];
      ty = transforms[q * 6 + 5];
    } else if (translateOnly) {
      tx = transforms[q * 2];
      ty = transforms[q * 2 + 1];
    }
    include(tx, ty);
    include(a * w + tx, b * w + ty);
    include(c * h + tx, d * h + ty);
    // All four corners are needed, since a matrix may turn the quad. Size 10 by 20 with a 0, b 1,
    // c -1, d 0 and offset (5,5) spans x -15 to 5 and y 5 to 15.
    include(a * w + c * h + tx, b * w + d * h + ty);
  }
  gfx::DrawQuads command;
  // Takes over an earlier batch's buffers and leaves an empty command in the slot for clear to
  // fill again.
  if (_spareQuadsUsed < _spareQuads.size()) std::swap(command, _spareQuads[_spareQuadsUsed++]);
  platform::rt::assignGrowing(command.rects, rects);
  platform::rt::assignGrowing(command.indices, indices);
  platform::rt::assignGrowing(command.transforms, transforms);
  // Always taken out of the reused command, so quads without a shader or hook do not keep an old
  // batch's snapshot.
  Ref<platform::rt::Object> reuse = std::move(command.shaderState);
  // Taken now, not at rendering time, because the shader's values may change before the next
  // batch.
  if (_shader && snapshotHook()) command.shaderState = snapshotHook()(_shader.get(), std::move(reuse));
  record(std::move(command));
}

void Graphics::overrideBlendMode(BlendMode blendMode) { record(gfx::OverrideBlendMode{blendMode}); }

// When nothing is drawn the four outputs are left untouched, so callers must check the result
// first.
bool Graphics::localBounds(double& x0, double& y0, double& x1, double& y1, bool strokes) const {
  if (!_hasBounds) return false;
  x0 = strokes ? _sx0 : _x0;
  y0 = strokes ? _sy0 : _y0;
  x1 = strokes ? _sx1 : _x1;
  y1 = strokes ? _sy1 : _y1;
  return true;
}

Ref<geom::Rectangle> Graphics::getRect() const {
  if (!_hasBounds) return make<geom::Rectangle>();
  return make<geom::Rectangle>(_x0, _y0, _x1 - _x0, _y1 - _y0);
}

Ref<geom::Rectangle> Graphics::getBounds() const {
  if (!_hasBounds) return make<geom::Rectangle>();
  return make<geom::Rectangle>(_sx0, _sy0, _sx1 - _sx0, _sy1 - _sy0);
}

}  // namespace platform::display

RT_REFLECT(platform::display::Graphics, "openfl.display.Graphics") {
  using platform::rt::Value;
  // Defaults are passed as script values, so enum constants are turned into integers first.
  auto e = [](auto v) { return Value(static_cast<int32_t>(v)); };
  c.constructor<>();
  c.method("clear", &Graphics::clear);
  c.method("copyFrom", &Graphics::copyFrom);
  c.method("lineStyle", &Graphics::lineStyle,
           {Value(std::numeric_limits<double>::quiet_NaN()), 0, 1.0, false, e(platform::display::LineScaleMode::NORMAL),
            e(platform::display::CapsStyle::ROUND), e(platform::display::JointStyle::ROUND), 3.0});
  c.method("beginFill", &Graphics::beginFill, {0, 1.0});
  // Defaults belong to the last parameters, here matrix, spread, interpolation and focal point.
  // They repeat those in the header, so a change there must be made here too.
  c.method("beginGradientFill", &Graphics::beginGradientFill,
           {Value(), e(platform::display::SpreadMethod::PAD), e(platform::display::InterpolationMethod::RGB), 0.0});
  c.method("beginBitmapFill", &Graphics::beginBitmapFill, {Value(), true, false});
  c.method("beginShaderFill", &Graphics::beginShaderFill, {Value()});
  c.method("endFill", &Graphics::endFill);
  c.method("moveTo", &Graphics::moveTo);
  c.method("lineTo", &Graphics::lineTo);
  c.method("curveTo", &Graphics::curveTo);
  c.method("cubicCurveTo", &Graphics::cubicCurveTo);
  c.method("drawRect", &Graphics::drawRect);
  c.method("drawRoundRect", &Graphics::drawRoundRect, {Value(std::numeric_limits<double>::quiet_NaN())});
  c.method("drawRoundRectComplex", &Graphics::drawRoundRectComplex);
  c.method("drawCircle", &Graphics::drawCircle);
  c.method("drawEllipse", &Graphics::drawEllipse);
  c.method("drawPath", &Graphics::drawPath, {e(platform::display::GraphicsPathWinding::EVEN_ODD)});
  c.method("drawTriangles", &Graphics::drawTriangles,
           {Value(), Value(), e(platform::display::TriangleCulling::NONE)});
  c.method("drawQuads", &Graphics::drawQuads, {Value(), Value()});
  c.method("overrideBlendMode", &Graphics::overrideBlendMode);
  c.method("getBounds", &Graphics::getBounds);
}
