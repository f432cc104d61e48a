#pragma once
// The vector drawing of a Shape or Sprite. Each call appends one command to
// a public list (see GraphicsCommand.h for what the list means); nothing is
// drawn until the list is rasterised: into a bitmap on the CPU through
// BitmapData::draw (Cairo), or on screen by the GPU renderer.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/display/GraphicsCommand.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {
class Matrix;
class Rectangle;
}  // namespace platform::geom

namespace platform::display {

class BitmapData;

class Graphics : public platform::rt::Object {
  RT_DECLARE_CLASS(Graphics, platform::rt::Object)
 public:
  Graphics() = default;

  void clear();
  void copyFrom(const Graphics* other);

  // NaN thickness: no lines from here on; 0: hairlines.
  void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0, double alpha = 1,
                 bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL,
                 CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND, double miterLimit = 3);
  void beginFill(uint32_t color = 0, double alpha = 1);
  void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                         std::vector<int32_t> ratios, const geom::Matrix* matrix = nullptr,
                         SpreadMethod spreadMethod = SpreadMethod::PAD,
                         InterpolationMethod interpolationMethod = InterpolationMethod::RGB,
                         double focalPointRatio = 0);
  void beginBitmapFill(BitmapData* bitmap, const geom::Matrix* matrix = nullptr, bool repeat = true,
                       bool smooth = false);
  void beginShaderFill(platform::rt::Object* shader, const geom::Matrix* matrix = nullptr);
  void endFill();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void cubicCurveTo(double controlX1, double controlY1, double controlX2, double controlY2, double anchorX,
                    double anchorY);

  void drawRect(double x, double y, double width, double height);
  // A NaN ellipseHeight takes ellipseWidth.
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
  void drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                            double topRightRadius, double bottomLeftRadius, double bottomRightRadius);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);
  void drawPath(std::vector<int32_t> commands, std::vector<double> data,
                GraphicsPathWinding winding = GraphicsPathWinding::EVEN_ODD);
  void drawTriangles(std::vector<double> vertices, std::vector<int32_t> indices = {},
                     std::vector<double> uvtData = {}, TriangleCulling culling = TriangleCulling::NONE);
  // The arrays are copied into buffers the Graphics keeps across clear(),
  // so a list redrawn every frame allocates nothing once warm.
  void drawQuads(const std::vector<double>& rects, const std::vector<int32_t>& indices = {},
                 const std::vector<double>& transforms = {});
  void overrideBlendMode(BlendMode blendMode);

  // The recorded commands since the last clear().
  const std::vector<GraphicsCommand>& get_commands() const { return _commands; }
  // Changes with every recorded command and every clear().
  uint64_t get_version() const { return _version; }

  // The drawn area in the Graphics' own coordinates: getRect without
  // strokes, getBounds with them (an empty rectangle when nothing is drawn).
  platform::rt::Ref<geom::Rectangle> getRect() const;
  platform::rt::Ref<geom::Rectangle> getBounds() const;
  // The same as plain numbers; false when nothing is drawn.
  bool localBounds(double& x0, double& y0, double& x1, double& y1, bool strokes = true) const;
  // How far any stroke reaches beyond its path (joins and caps included).
  double get_strokeExtent() const { return _strokeExtent; }

  // The GPU renderer installs this: called at drawQuads with the open shader
  // fill's shader, it returns the parameter values to keep with the quads
  // (shaders are reused by several batches of one frame with different
  // values). `reuse` is a snapshot an earlier frame's quads kept (or null),
  // which the hook may refill instead of making a new one. Without a hook
  // the quads keep no snapshot. Returns the hook it replaces.
  using ShaderSnapshot = std::function<platform::rt::Ref<platform::rt::Object>(
      platform::rt::Object* shader, platform::rt::Ref<platform::rt::Object> reuse)>;
  static ShaderSnapshot setShaderSnapshot(ShaderSnapshot snapshot);

 private:
  void record(GraphicsCommand command);
  void include(double x, double y);
  void includeStroked(double x0, double y0, double x1, double y1);

  std::vector<GraphicsCommand> _commands;
  uint64_t _version = 0;
  // Geometry bounds, and the stroke reach while a line style is active.
  bool _hasBounds = false;
  double _x0 = 0, _y0 = 0, _x1 = 0, _y1 = 0;
  double _sx0 = 0, _sy0 = 0, _sx1 = 0, _sy1 = 0;
  double _strokeExtent = 0;
  double _lineReach = -1;  // the current line style's reach; -1 without one
  double _penX = 0, _penY = 0;
  platform::rt::Ref<platform::rt::Object> _shader;  // the open shader fill's shader
  // Quad commands of earlier frames, their buffers and snapshots kept for
  // reuse in recording order; the first _spareQuadsUsed are taken.
  std::vector<gfx::DrawQuads> _spareQuads;
  size_t _spareQuadsUsed = 0;
};

}  // namespace platform::display
