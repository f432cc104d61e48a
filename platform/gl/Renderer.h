#pragma once
// Draws into the window or an off-screen target: solid and bitmap fills of
// polygons (any shape, even-odd rule, through the stencil), textured
// triangles, batches of textured quads through a caller's shader program,
// clipping to transformed rectangles, blend modes, and reading pixels back.
//
// Coordinates are target pixels, y down, origin at the top left, for the
// window and off-screen targets alike; off-screen textures therefore hold
// their top row first, as bitmaps do.

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/gl/BlendState.h"
#include "platform/gl/DrawLog.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/StreamBuffer.h"
#include "platform/gl/Texture.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

// How a filled shape is painted.
struct FillStyle {
  enum class Kind { Solid, Bitmap };
  Kind kind = Kind::Solid;
  uint32_t color = 0;  // 0xRRGGBB (solid)
  double alpha = 1;    // solid fill alpha
  const Texture* texture = nullptr;
  geom::Matrix matrix;  // bitmap pixels to the shape's space
  bool repeat = true;
  bool smooth = false;
};

// One vertex attribute of a quad batch: per-vertex values (components per
// vertex, missing values take `fallback`) or, with no values, one constant.
struct VertexStream {
  GLint location = -1;
  int components = 1;
  const double* values = nullptr;
  size_t count = 0;
  float fallback[4] = {0, 0, 0, 1};
};

// A batch of textured quads in the drawQuads layout: per quad a source
// rectangle (x, y, w, h in texture pixels, or picked through `indices`) and
// a transform (a, b, c, d, tx, ty, or tx, ty only) placing the w x h quad at
// the origin into the object's space; `world` maps that space to the target.
struct QuadBatch {
  const ShaderProgram* program = nullptr;
  const Texture* texture = nullptr;
  const double* rects = nullptr;
  size_t rectValues = 0;
  const int32_t* indices = nullptr;
  size_t indexCount = 0;
  const double* transforms = nullptr;
  size_t transformValues = 0;
  geom::Matrix world;
  // Attributes beyond openfl_Position and openfl_TextureCoord.
  std::vector<VertexStream> streams;
  // The program's resolved locations, when the caller has them (else the
  // names are looked up).
  const ShaderProgram::Bindings* bindings = nullptr;

  size_t quadCount() const { return indices ? indexCount : rectValues / 4; }
};

class Renderer : public rt::Object {
  RT_DECLARE_CLASS(Renderer, rt::Object)
 public:
  // Needs the GL context current.
  Renderer();
  ~Renderer() override;

  // Starts drawing into the window's frame buffer of the given size.
  void beginFrame(int width, int height);
  // Premultiplied clear of the current target (colour 0xAARRGGBB).
  void clear(uint32_t argb);
  // Draws into `target` (cleared to transparent) until popTarget.
  void pushTarget(RenderTarget& target);
  void popTarget();
  int get_targetWidth() const;
  int get_targetHeight() const;

  void setBlendMode(platform::display::BlendMode mode);
  platform::display::BlendMode get_blendMode() const { return _blendMode; }

  // Restricts drawing to the rectangle (x, y, w, h) under `matrix`, within
  // the clips already pushed. Balanced by popClip.
  void pushClip(const geom::Matrix& matrix, double x, double y, double width, double height);
  void popClip();
  int get_clipDepth() const;

  // Contours are x, y pairs in the shape's space; `matrix` maps it to the target.
  void fillPolygons(const geom::Matrix& matrix, const std::vector<std::vector<double>>& contours,
                    const FillStyle& style, double alpha, const geom::ColorTransform* colorTransform);
  void fillRect(const geom::Matrix& matrix, double x, double y, double width, double height, const FillStyle& style,
                double alpha, const geom::ColorTransform* colorTransform);
  // x, y per vertex; uvt holds u, v (or u, v, t) per vertex in 0..1; no
  // indices draws the vertices three by three.
  void drawTriangles(const geom::Matrix& matrix, const Texture& texture, bool smooth, bool repeat,
                     const double* vertices, size_t vertexValues, const int32_t* indices, size_t indexCount,
                     const double* uvt, size_t uvtValues, double alpha, const geom::ColorTransform* colorTransform);
  // Uses the batch's program, sets openfl_Matrix, then lets `setUniforms`
  // set the rest (textures included) before drawing.
  void drawQuads(const QuadBatch& batch, const std::function<void(const ShaderProgram&)>& setUniforms);
  // The whole current target covered by `texture` (0..1), through the fill
  // path: compositing a finished layer.
  void drawTargetTexture(const Texture& texture, double alpha);
  // Projection x world for the current target, column-major.
  void matrixFor(const geom::Matrix& world, float out[16]) const;

  // Pixels of the current target as 0xAARRGGBB rows from the top, straight
  // alpha (or premultiplied, as stored).
  std::vector<uint32_t> readPixels(int x, int y, int width, int height, bool premultiplied = false) const;

  // Draw calls since the last beginFrame.
  int drawCalls = 0;

  // While set, every draw is also added to `log` (null stops it); the log
  // is the caller's and outlives the setting.
  void set_drawLog(DrawLog* log) { _drawLog = log; }

 private:
  struct Clip {
    geom::Matrix matrix;
    double x, y, width, height;
    bool covers;  // the whole target: nothing in the stencil
  };
  struct TargetState {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
    bool offscreen = false;
    std::vector<Clip> clips;
    size_t stencilClips = 0;  // the clips that cut, counted in the stencil
  };

  void bindTarget(const TargetState& t);
  // Target states take their clip lists from a pool, so pushing targets and
  // clips every frame allocates nothing once warm.
  TargetState newTargetState();
  void recycle(TargetState& t);
  void ensureFillProgram();
  // x, y, u, v per vertex, drawn with the fill program as it is set up.
  void drawFillMesh(std::span<const float> xyuv, std::span<const uint32_t> indices);
  void setFillUniforms(const geom::Matrix& matrix, const FillStyle& style, double alpha,
                       const geom::ColorTransform* colorTransform);
  void stencilForContent();
  // The clip's quad into the stencil, from `level` clips up (or back down).
  void drawClipQuad(const Clip& clip, size_t level, bool increment);
  static bool coversTarget(const Clip& clip, int width, int height);
  // A solid fill's premultiplied colour, as the fill program is given it.
  static void solidColor(const FillStyle& style, double alpha, const geom::ColorTransform* colorTransform,
                         float out[4]);
  void ensureQuadIndices(size_t quads);
  void disableStreams();

  std::vector<TargetState> _targets;
  std::vector<std::vector<Clip>> _spareClips;
  platform::display::BlendMode _blendMode = platform::display::BlendMode::NORMAL;
  rt::Ref<ShaderProgram> _fill;
  GLint _fillMatrix = -1, _fillTextured = -1, _fillColor = -1, _fillAlpha = -1, _fillHasColorTransform = -1,
        _fillMultiplier = -1, _fillOffset = -1, _fillTexture = -1, _fillTexCoord = -1;
  // Every draw's vertices, and a mesh's indices, one after another.
  StreamBuffer _stream;
  GLuint _quadIndexBuffer = 0;
  size_t _quadIndexCapacity = 0;
  uint32_t _generation = 0;
  std::vector<GLint> _enabledStreams;
  DrawLog* _drawLog = nullptr;
  // What the fill program was last set up with, for the log.
  geom::Matrix _loggedFillMatrix;
  GLuint _loggedFillTexture = 0;
  // Scratch kept between draws, so drawing every frame allocates nothing
  // once warm.
  std::vector<const VertexStream*> _arrayStreams;
  std::vector<const std::vector<double>*> _usedContours;
  std::vector<std::vector<double>> _rectContours;
  std::vector<float> _meshVertices;
  std::vector<uint32_t> _meshIndices;
};

}  // namespace platform::gl
