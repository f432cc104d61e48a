/*
 * Draws filled shapes, triangle meshes and batches of textured quads into a stack of targets, with
 * nested clips kept as counts in the stencil buffer. beginFrame puts the screen at the bottom of
 * the stack and sets the GL state later draws rely on; pushTarget and popTarget move to off-screen
 * buffers and back, with a clip list per target. Fills set their uniforms, then the stencil test,
 * then send a mesh through drawFillMesh, while drawQuads fills the stream buffer itself and runs
 * the batch's own program. The fill program writes colours premultiplied by alpha.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

namespace {

// The stream buffer's size where it stays mapped: a quarter of it holds a
// dense frame's draws, so the ring seldom waits on a fence. Where it is
// given fresh storage when full, it starts at a quarter of this: the driver
// keeps each storage replaced until its draws are done.
constexpr size_t kStreamBufferBytes = size_t{1} << 20;

// Stencil layout: the low seven bits count nested clips, the top bit is the
// parity of the polygon being filled.
constexpr GLuint kClipMask = 0x7f;
constexpr GLuint kFillBit = 0x80;
// The largest count seven bits can hold; one more would run into the fill bit.
constexpr size_t kMaxClipDepth = 127;
// Two triangles over four corners given in reading order.
constexpr uint32_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};

const char* kFillVertex = R"(
attribute vec4 openfl_Position;
attribute vec2 a_texCoord;
uniform mat4 u_matrix;
varying vec2 v_texCoord;
void main(void) {
  v_texCoord = a_texCoord;
  gl_Position = u_matrix * openfl_Position;
}
)";

// Texels are premultiplied, so a colour transform has to divide by alpha first and multiply again
// after. With a red multiplier of 2, a texel of red 0.25 and alpha 0.5 becomes 0.5, then 1.0, and
// is written as 0.5. Fully transparent texels leave early to avoid dividing by zero.
const char* kFillFragment = R"(
uniform sampler2D u_texture;
uniform bool u_textured;
uniform vec4 u_color;
uniform float u_alpha;
uniform bool u_hasColorTransform;
uniform vec4 u_colorMultiplier;
uniform vec4 u_colorOffset;
varying vec2 v_texCoord;
void main(void) {
  if (!u_textured) {
    gl_FragColor = u_color;
    return;
  }
  vec4 color = texture2D(u_texture, v_texCoord);
  if (u_hasColorTransform) {
    if (color.a <= 0.0) {
      gl_FragColor = vec4(0.0);
      return;
    }
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(color * u_colorMultiplier + u_colorOffset, 0.0, 1.0);
    color = vec4(color.rgb * color.a, color.a);
  }
  gl_FragColor = color * u_alpha;
}
)";

// Works on the 0 to 255 scale and returns 0 to 1: a value of 200 with multiplier 1.5 and offset 0
// gives 300, is cut to 255 and returns 1.
double channel(double value, double multiplier, double offset) {
  return std::clamp(value * multiplier + offset, 0.0, 255.0) / 255.0;
}


// One contour, convex and turning once around: drawable as a plain fan.
bool isConvex(const std::vector<double>& c) {
  size_t n = c.size() / 2;
  if (n < 3) return false;
  if (n == 3) return true;
  int sign = 0;
  // Equal turn directions are not enough: a five-pointed star drawn in one stroke turns the same
  // way at each point, but by 720 degrees in total. Only a sum of one full turn, either way round,
  // passes.
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n, k = (i + 2) % n;
    double ax = c[j * 2] - c[i * 2], ay = c[j * 2 + 1] - c[i * 2 + 1];
    double bx = c[k * 2] - c[j * 2], by = c[k * 2 + 1] - c[j * 2 + 1];
    double cross = ax * by - ay * bx;
    // Points on a straight line give a cross product near zero and leave the direction undecided,
    // so extra points along an edge do not spoil convexity.
    if (cross > 1e-12) {
      if (sign < 0) return false;
      sign = 1;
    } else if (cross < -1e-12) {
      if (sign > 0) return false;
      sign = -1;
    }
    turning += std::atan2(cross, ax * bx + ay * by);
  }
  return sign != 0 && std::fabs(std::fabs(turning) - 2 * M_PI) < 0.01;
}

// A singular fill matrix maps everything to its translation.
geom::Matrix inverse(const geom::Matrix& m) {
  double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return geom::Matrix(0, 0, 0, 0, -m.tx, -m.ty);
  double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  // The translation is carried back through the inverted linear part. For a scale of 2 and tx of
  // 10, a is 0.5 and tx is -5, so 30 maps back to 10.
  return geom::Matrix(a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty));
}

// True when the convex contour, under `m`, holds the whole width x height
// target: every corner of the target on the inner side of every edge.
bool convexCoversTarget(const double* contour, size_t n, const geom::Matrix& m, int width, int height) {
  double px[16], py[16];
  // The fixed arrays hold 16 points. A larger contour just reports false, which costs the caller
  // its shortcut but does not change the picture.
  if (n < 3 || n > 16) return false;
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = contour[i * 2], y = contour[i * 2 + 1];
    px[i] = m.a * x + m.c * y + m.tx;
    py[i] = m.b * x + m.d * y + m.ty;
  }
  // Twice the signed area of the transformed contour. Its sign tells the winding, so the edge test
  // below also works under a mirroring matrix; a contour flattened to a line has no inside and is
  // refused.
  for (size_t i = 0; i < n; ++i) area += px[i] * py[(i + 1) % n] - px[(i + 1) % n] * py[i];
  if (area == 0 || !std::isfinite(area)) return false;
  const double sign = area > 0 ? 1 : -1;
  const double corners[4][2] = {{0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const double ex = px[j] - px[i], ey = py[j] - py[i];
    // A negative product puts the corner outside the edge. Zero passes, so a rectangle that
    // matches the target exactly still covers it.
    for (const auto& corner : corners)
      if (sign * (ex * (corner[1] - py[i]) - ey * (corner[0] - px[i])) < 0) return false;
  }
  return true;
}

}  // namespace

Renderer::Renderer() : _stream(kStreamBufferBytes) {
  _generation = GlContext::get_generation();
  // The buffer has no storage yet; ensureQuadIndices fills it at the first batch.
  glGenBuffers(1, &_quadIndexBuffer);
}

Renderer::~Renderer() {
  if (!GlContext::owns(_generation)) return;
  disableStreams();
  glDeleteBuffers(1, &_quadIndexBuffer);
}

// The viewport has to follow the frame buffer, because matrixFor scales to the size of the target
// on top of the stack.
void Renderer::bindTarget(const TargetState& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glViewport(0, 0, t.width, t.height);
}

// Takes over a clip list from a finished target where there is one, so that its storage is reused
// from frame to frame.
Renderer::TargetState Renderer::newTargetState() {
  TargetState t;
  if (!_spareClips.empty()) {
    t.clips = std::move(_spareClips.back());
    _spareClips.pop_back();
    t.clips.clear();
  }
  return t;
}

// Moves the clip list out, so the state must be dropped or replaced afterwards.
void Renderer::recycle(TargetState& t) { _spareClips.push_back(std::move(t.clips)); }

bool Renderer::coversTarget(const Clip& clip, int width, int height) {
  const double x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
  // The corners go around the perimeter, as a contour needs, and not in the reading order of
  // kQuadIndices.
  const double rect[] = {x0, y0, x1, y0, x1, y1, x0, y1};
  return convexCoversTarget(rect, 4, clip.matrix, width, height);
}

void Renderer::beginFrame(int width, int height) {
  // Targets still on the stack from the last frame are dropped with their clips, so an unmatched
  // push does not carry over.
  for (auto& t : _targets) recycle(t);
  _targets.clear();
  TargetState screen = newTargetState();
  screen.width = std::max(width, 1);
  screen.height = std::max(height, 1);
  _targets.push_back(std::move(screen));
  bindTarget(_targets.back());
  // Arrays left enabled by other code would point at buffers that may be gone.
  GLint attributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
  for (GLint i = 0; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
  // The arrays were all disabled just above, so the list of enabled ones must be emptied to match.
  _enabledStreams.clear();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // glClear obeys the scissor box and the write masks. Both are reset before the clear, since
  // stencilForContent leaves the stencil mask at zero and the old clip counts would otherwise
  // survive.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_STENCIL_TEST);
  setBlendMode(platform::display::BlendMode::NORMAL);
  drawCalls = 0;
}

// Takes a straight colour and stores it premultiplied: 0x80FF0000 has alpha 128/255, about 0.502,
// and its red is cleared to 0.502 as well. Clips do not limit it, because glClear ignores the
// stencil test.
void Renderer::clear(uint32_t argb) {
  double a = ((argb >> 24) & 0xff) / 255.0;
  glClearColor(static_cast<float>(((argb >> 16) & 0xff) / 255.0 * a), static_cast<float>(((argb >> 8) & 0xff) / 255.0 * a),
               static_cast<float>((argb & 0xff) / 255.0 * a), static_cast<float>(a));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::pushTarget(RenderTarget& target) {
  // Without a frame, one is begun at this target's size, so that popTarget has an entry to go back
  // to.
  if (_targets.empty()) beginFrame(target.get_width(), target.get_height());
  TargetState t = newTargetState();
  t.framebuffer = target.get_framebuffer();
  t.width = target.get_width();
  t.height = target.get_height();
  t.offscreen = true;
  _targets.push_back(std::move(t));
  bindTarget(_targets.back());
  // The new target starts transparent and with no clips of its own. Both masks are opened first,
  // as a draw inside a clip leaves stencil writes turned off and the counts would not be cleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::popTarget() {
  // The bottom entry stays until the next beginFrame. The outer target's clips need no redrawing:
  // their counts are still in its own stencil buffer, and the next draw sets the test for them
  // again.
  if (_targets.size() <= 1) return;
  recycle(_targets.back());
  _targets.pop_back();
  bindTarget(_targets.back());
}

int Renderer::get_targetWidth() const { return _targets.empty() ? 0 : _targets.back().width; }
int Renderer::get_targetHeight() const { return _targets.empty() ? 0 : _targets.back().height; }
// The count a visible pixel must hold. Clips that cover the target are left out, as are those
// beyond the 127 that the stencil can count.
int Renderer::get_clipDepth() const {
  return _targets.empty() ? 0 : static_cast<int>(std::min(_targets.back().stencilClips, kMaxClipDepth));
}

void Renderer::setBlendMode(platform::display::BlendMode mode) {
  // Remembered because fillPolygons may replace a draw by a clear under NORMAL alone, and the draw
  // log records it.
  _blendMode = mode;
  BlendState::forMode(mode).apply();
}

// Maps target pixels, with y downwards, to clip space in column-major order. On a 200 by 100
// screen, (0, 0) goes to (-1, 1) and (200, 100) to (1, -1). Off screen y is not flipped: row 0
// lands at the bottom of the buffer, where texture coordinate v is 0, so the result can be sampled
// like any texture with its top row first.
void Renderer::matrixFor(const geom::Matrix& m, float out[16]) const {
  double w = std::max(get_targetWidth(), 1), h = std::max(get_targetHeight(), 1);
  bool offscreen = !_targets.empty() && _targets.back().offscreen;
  double sy = offscreen ? 2.0 / h : -2.0 / h;
  double oy = offscreen ? -1.0 : 1.0;
  double sx = 2.0 / w;
  double v[16] = {sx * m.a, sy * m.b, 0, 0, sx * m.c, sy * m.d, 0, 0, 0, 0, 1, 0, sx * m.tx - 1, sy * m.ty + oy, 0, 1};
  for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(v[i]);
}

void Renderer::ensureFillProgram() {
  // Built at the first fill and kept; the locations below belong to this program and are looked up
  // once.
  if (_fill) return;
  _fill = rt::make<ShaderProgram>(kFillVertex, kFillFragment);
  _fillMatrix = _fill->uniformLocation("u_matrix");
  _fillTextured = _fill->uniformLocation("u_textured");
  _fillColor = _fill->uniformLocation("u_color");
  _fillAlpha = _fill->uniformLocation("u_alpha");
  _fillHasColorTransform = _fill->uniformLocation("u_hasColorTransform");
  _fillMultiplier = _fill->uniformLocation("u_colorMultiplier");
  _fillOffset = _fill->uniformLocation("u_colorOffset");
  _fillTexture = _fill->uniformLocation("u_texture");
  _fillTexCoord = _fill->attributeLocation("a_texCoord");
}

// Gives the premultiplied colour the shader writes unchanged. The colour transform acts on the
// straight channels before the object's alpha is applied. Colour 0xFF8000 with style alpha 1,
// alpha 0.5 and no transform gives about (0.5, 0.251, 0, 0.5).
void Renderer::solidColor(const FillStyle& style, double alpha, const geom::ColorTransform* ct, float out[4]) {
  double r = (style.color >> 16) & 0xff, g = (style.color >> 8) & 0xff, b = style.color & 0xff;
  double a = std::clamp(style.alpha, 0.0, 1.0) * 255.0;
  double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0, aa = a / 255.0;
  if (ct) {
    rr = channel(r, ct->redMultiplier, ct->redOffset);
    gg = channel(g, ct->greenMultiplier, ct->greenOffset);
    bb = channel(b, ct->blueMultiplier, ct->blueOffset);
    aa = channel(a, ct->alphaMultiplier, ct->alphaOffset);
  }
  aa *= std::clamp(alpha, 0.0, 1.0);
  out[0] = static_cast<float>(rr * aa);
  out[1] = static_cast<float>(gg * aa);
  out[2] = static_cast<float>(bb * aa);
  out[3] = static_cast<float>(aa);
}

// Must come before drawFillMesh, which uses the program made current here, its texture coordinate
// location and the logged matrix and texture.
void Renderer::setFillUniforms(const geom::Matrix& matrix, const FillStyle& style, double alpha,
                               const geom::ColorTransform* ct) {
  ensureFillProgram();
  _fill->use();
  float m[16];
  matrixFor(matrix, m);
  glUniformMatrix4fv(_fillMatrix, 1, GL_FALSE, m);
  // A bitmap style without a texture counts as a plain colour here; fillPolygons returns before it
  // gets this far with one.
  bool textured = style.kind == FillStyle::Kind::Bitmap && style.texture;
  if (_drawLog) {
    _loggedFillMatrix = matrix;
    _loggedFillTexture = textured ? style.texture->get_id() : 0;
  }
  glUniform1i(_fillTextured, textured ? 1 : 0);
  if (!textured) {
    float color[4];
    solidColor(style, alpha, ct, color);
    glUniform4fv(_fillColor, 1, color);
    return;
  }
  style.texture->bind(0);
  const_cast<Texture*>(style.texture)->setSampling(style.smooth, style.repeat);
  glUniform1i(_fillTexture, 0);
  glUniform1f(_fillAlpha, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
  bool hasCt = !geom::ColorTransform::isIdentity(ct);
  glUniform1i(_fillHasColorTransform, hasCt ? 1 : 0);
  if (hasCt) {
    glUniform4f(_fillMultiplier, static_cast<float>(ct->redMultiplier), static_cast<float>(ct->greenMultiplier),
                static_cast<float>(ct->blueMultiplier), static_cast<float>(ct->alphaMultiplier));
    // Offsets are given on the 0 to 255 scale but the shader works from 0 to 1, so 51 is sent as
    // 0.2. Multipliers have no scale and go as they are.
    glUniform4f(_fillOffset, static_cast<float>(ct->redOffset / 255.0), static_cast<float>(ct->greenOffset / 255.0),
                static_cast<float>(ct->blueOffset / 255.0), static_cast<float>(ct->alphaOffset / 255.0));
  }
}

// Run before each draw sets up its own arrays: one left enabled by a program with more attributes
// would still be read through its old pointer.
void Renderer::disableStreams() {
  for (GLint location : _enabledStreams) glDisableVertexAttribArray(static_cast<GLuint>(location));
  _enabledStreams.clear();
}

// Sends vertices of four floats, x, y, u and v, and draws them with the current program and
// stencil state. Position goes through attribute 0.
void Renderer::drawFillMesh(std::span<const float> xyuv, std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  disableStreams();
  // The attribute pointers record the buffer bound to GL_ARRAY_BUFFER when they are set, so the
  // vertices are written first and the pointers are byte offsets from their place in the stream.
  const GLintptr base = _stream.write(GL_ARRAY_BUFFER, xyuv.data(), xyuv.size() * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(base));
  _enabledStreams.push_back(0);
  if (_fillTexCoord >= 0) {
    glEnableVertexAttribArray(static_cast<GLuint>(_fillTexCoord));
    glVertexAttribPointer(static_cast<GLuint>(_fillTexCoord), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(base + 2 * sizeof(float)));
    _enabledStreams.push_back(_fillTexCoord);
  }
  if (_drawLog)
    _drawLog->addMesh({_loggedFillTexture, _blendMode, 0, 0, _targets.back().offscreen}, xyuv.data(), xyuv.size() / 4,
                      4, _loggedFillMatrix, indices.data(), indices.size());
  const GLintptr first =
      _stream.write(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint32_t), sizeof(uint32_t));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first));
  // Mask passes that change only the stencil take this count back in their callers.
  ++drawCalls;
}

// Lets content through where all current clips overlap: inside one of two nested clips a pixel
// holds 1, not 2, and fails. The mask hides the fill bit from the comparison, and a write mask of
// zero keeps content from changing the counts. It must run again after any pass that altered the
// stencil state.
void Renderer::stencilForContent() {
  int depth = get_clipDepth();
  if (depth == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, depth, kClipMask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Raises the clip count from level to level + 1 inside the rectangle, or lowers it back. Since the
// test wants the exact count, a second clip turns 1 into 2 only where the first already applies,
// which gives the intersection. The caller updates stencilClips beforehand, so the closing
// stencilForContent sees the new depth.
void Renderer::drawClipQuad(const Clip& clip, size_t level, bool increment) {
  // The style's colour does not matter, as colour writes are off for this pass.
  FillStyle none;
  setFillUniforms(clip.matrix, none, 1, nullptr);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(kClipMask);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(increment ? level : level + 1), kClipMask);
  glStencilOp(GL_KEEP, GL_KEEP, increment ? GL_INCR : GL_DECR);
  double x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
  const float v[] = {float(x0), float(y0), 0, 0, float(x1), float(y0), 0, 0,
                     float(x0), float(y1), 0, 0, float(x1), float(y1), 0, 0};
  drawFillMesh(v, kQuadIndices);
  --drawCalls;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  stencilForContent();
}

void Renderer::pushClip(const geom::Matrix& matrix, double x, double y, double width, double height) {
  if (_targets.empty()) return;
  TargetState& t = _targets.back();
  // A negative size becomes zero, giving a clip that hides everything drawn under it.
  Clip clip{matrix, x, y, std::max(width, 0.0), std::max(height, 0.0), false};
  // A clip around the whole target (a camera's own rectangle) cuts nothing:
  // no stencil pass, and the content is drawn without a stencil test.
  clip.covers = coversTarget(clip, t.width, t.height);
  t.clips.push_back(clip);
  if (clip.covers) return;
  // Levels 0 to 126 are drawn, which brings the count to 127 at most. Deeper clips are still
  // counted, so that pops stay paired with pushes, but they do not narrow the picture further.
  const size_t level = t.stencilClips++;
  if (level < kMaxClipDepth) drawClipQuad(t.clips.back(), level, true);
}

void Renderer::popClip() {
  if (_targets.empty() || _targets.back().clips.empty()) return;
  TargetState& t = _targets.back();
  if (!t.clips.back().covers) {
    // Draws the stored rectangle with its stored matrix again, so the same pixels that were raised
    // at this level are lowered.
    const size_t level = --t.stencilClips;
    if (level < kMaxClipDepth) drawClipQuad(t.clips.back(), level, false);
  }
  t.clips.pop_back();
  stencilForContent();
}

void Renderer::fillRect(const geom::Matrix& matrix, double x, double y, double width, double height,
                        const FillStyle& style, double alpha, const geom::ColorTransform* ct) {
  // The scratch contour keeps its storage between calls. Its points go around the perimeter so
  // that fillPolygons finds it convex and takes the short way.
  _rectContours.resize(1);
  _rectContours[0].assign({x, y, x + width, y, x + width, y + height, x, y + height});
  fillPolygons(matrix, _rectContours, style, alpha, ct);
}

// Fills the contours together under the even-odd rule, so one contour inside another cuts a hole.
// A single convex contour is drawn directly; other shapes take two passes over the stencil.
void Renderer::fillPolygons(const geom::Matrix& matrix, const std::vector<std::vector<double>>& contours,
                            const FillStyle& style, double alpha, const geom::ColorTransform* ct) {
  if (_targets.empty()) return;
  bool textured = style.kind == FillStyle::Kind::Bitmap && style.texture;
  if (style.kind == FillStyle::Kind::Bitmap && !style.texture) return;
  // The style's matrix leads from bitmap pixels to shape space, so its inverse finds the texel for
  // a vertex. With a scale of 2 and a texture 64 wide, x = 64 falls on pixel 32 and u is 0.5.
  geom::Matrix toBitmap = inverse(style.matrix);
  double tw = textured ? std::max(style.texture->get_width(), 1) : 1;
  double th = textured ? std::max(style.texture->get_height(), 1) : 1;
  auto push = [&](std::vector<float>& v, double x, double y) {
    v.push_back(static_cast<float>(x));
    v.push_back(static_cast<float>(y));
    v.push_back(static_cast<float>((toBitmap.a * x + toBitmap.c * y + toBitmap.tx) / tw));
    v.push_back(static_cast<float>((toBitmap.b * x + toBitmap.d * y + toBitmap.ty) / th));
  };

  auto& used = _usedContours;
  used.clear();
  // Fewer than six values is fewer than three points, which encloses no area. The kept pointers
  // refer to the caller's contours and are used during this call only.
  for (auto& c : contours)
    if (c.size() >= 6) used.push_back(&c);
  if (used.empty()) return;

  auto& v = _meshVertices;
  auto& idx = _meshIndices;
  v.clear();
  idx.clear();
  if (used.size() == 1 && isConvex(*used[0])) {
    const auto& c = *used[0];
    // A clear ignores the stencil test, blending and textures, so it may stand in for the draw
    // only when none of these would change the result. A colour that turns out translucent goes on
    // to the normal fan.
    if (!textured && get_clipDepth() == 0 && _blendMode == platform::display::BlendMode::NORMAL &&
        convexCoversTarget(c.data(), c.size() / 2, matrix, get_targetWidth(), get_targetHeight())) {
      // An opaque colour over the whole target (a camera's background) is a clear.
      float color[4];
      solidColor(style, alpha, ct, color);
      if (color[3] >= 1.0f) {
        glClearColor(color[0], color[1], color[2], color[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        ++drawCalls;
        return;
      }
    }
    size_t n = c.size() / 2;
    for (size_t i = 0; i < n; ++i) push(v, c[i * 2], c[i * 2 + 1]);
    // A fan around point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (uint32_t i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    setFillUniforms(matrix, style, alpha, ct);
    stencilForContent();
    drawFillMesh(v, idx);
    return;
  }

  // Any other shape: mark the covered pixels by parity in the stencil,
  // then paint its bounding box where the parity is odd.
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  // Each contour becomes a fan even where it is concave. Triangles may overlap or reach outside
  // the outline, but a pixel outside is then covered an even number of times and its parity
  // cancels out.
  for (auto* c : used) {
    uint32_t base = static_cast<uint32_t>(v.size() / 4);
    size_t n = c->size() / 2;
    for (size_t i = 0; i < n; ++i) {
      double x = (*c)[i * 2], y = (*c)[i * 2 + 1];
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
      push(v, x, y);
    }
    for (uint32_t i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
  }
  setFillUniforms(matrix, style, alpha, ct);
  GLint depth = get_clipDepth();
  glEnable(GL_STENCIL_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // With just the top bit writable, GL_INVERT flips the parity and leaves the clip count alone.
  // Testing the count keeps the marking inside the current clips.
  glStencilMask(kFillBit);
  glStencilFunc(GL_EQUAL, depth, kClipMask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
  drawFillMesh(v, idx);
  --drawCalls;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Passes where the parity is odd and the clip count matches; at depth 2 the value is 0x82.
  glStencilFunc(GL_EQUAL, static_cast<GLint>(kFillBit) | depth, 0xff);
  // The write mask is still the fill bit, so zeroing clears the parity as it paints and keeps the
  // clip count. The box holds every fan triangle, so no mark is left behind for the next shape.
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  v.clear();
  push(v, minX, minY);
  push(v, maxX, minY);
  push(v, minX, maxY);
  push(v, maxX, maxY);
  drawFillMesh(v, kQuadIndices);
  stencilForContent();
}

void Renderer::drawTriangles(const geom::Matrix& matrix, const Texture& texture, bool smooth, bool repeat,
                             const double* vertices, size_t vertexValues, const int32_t* indices, size_t indexCount,
                             const double* uvt, size_t uvtValues, double alpha, const geom::ColorTransform* ct) {
  if (_targets.empty() || !vertices) return;
  size_t n = vertexValues / 2;
  if (n == 0) return;
  // With enough values for three per vertex, the third is skipped over and not used. Four vertices
  // with 12 values are read in threes, with 8 in pairs.
  size_t stride = (uvt && uvtValues >= n * 3) ? 3 : 2;
  auto& v = _meshVertices;
  v.clear();
  v.reserve(n * 4);
  for (size_t i = 0; i < n; ++i) {
    v.push_back(static_cast<float>(vertices[i * 2]));
    v.push_back(static_cast<float>(vertices[i * 2 + 1]));
    // Vertices beyond the end of the coordinate array get (0, 0).
    bool has = uvt && i * stride + 1 < uvtValues;
    v.push_back(has ? static_cast<float>(uvt[i * stride]) : 0.0f);
    v.push_back(has ? static_cast<float>(uvt[i * stride + 1]) : 0.0f);
  }
  auto& idx = _meshIndices;
  idx.clear();
  if (indices) {
    for (size_t i = 0; i + 3 <= indexCount; i += 3) {
      int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // An index outside the vertices would make the GPU read past the mesh, so its whole triangle
      // is dropped. One or two indices left at the end are ignored as well.
      if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
      idx.insert(idx.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
  } else {
    for (uint32_t i = 0; i + 3 <= n; ++i) idx.push_back(i);
    idx.resize(idx.size() / 3 * 3);
  }
  FillStyle style;
  style.kind = FillStyle::Kind::Bitmap;
  style.texture = &texture;
  style.smooth = smooth;
  style.repeat = repeat;
  setFillUniforms(matrix, style, alpha, ct);
  stencilForContent();
  drawFillMesh(v, idx);
}

// Stretches the texture over the whole current target, under its current clips. Texture row 0 goes
// to the top, matching the row order of off-screen targets.
void Renderer::drawTargetTexture(const Texture& texture, double alpha) {
  if (_targets.empty()) return;
  double w = get_targetWidth(), h = get_targetHeight();
  FillStyle style;
  style.kind = FillStyle::Kind::Bitmap;
  style.texture = &texture;
  style.smooth = false;
  style.repeat = false;
  setFillUniforms(geom::Matrix(), style, alpha, nullptr);
  stencilForContent();
  const float v[] = {0, 0, 0, 0, float(w), 0, 1, 0, 0, float(h), 0, 1, float(w), float(h), 1, 1};
  drawFillMesh(v, kQuadIndices);
}

void Renderer::ensureQuadIndices(size_t quads) {
  if (quads <= _quadIndexCapacity) return;
  // Grows at least twofold and never below 256 quads: asking for 300 with room for 256 makes room
  // for 512. The pattern does not depend on the batch, so smaller batches use its beginning.
  size_t capacity = std::max<size_t>(quads, std::max<size_t>(_quadIndexCapacity * 2, 256));
  std::vector<uint32_t> idx(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    // Quad 1 starts at vertex 4 and uses 4, 5, 6, 6, 5, 7, the pattern of kQuadIndices.
    uint32_t b = static_cast<uint32_t>(q * 4);
    uint32_t* o = &idx[q * 6];
    o[0] = b;
    o[1] = b + 1;
    o[2] = b + 2;
    o[3] = b + 2;
    o[4] = b + 1;
    o[5] = b + 3;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  _quadIndexCapacity = capacity;
}

// Draws all quads of a batch in one call, from one interleaved array of position, texture
// coordinate and the batch's extra streams. A quad takes its size and texture area from its
// rectangle, with its origin at the top left corner, and its place from its transform.
void Renderer::drawQuads(const QuadBatch& batch, const std::function<void(const ShaderProgram&)>& setUniforms) {
  if (_targets.empty() || !batch.program || !batch.rects) return;
  size_t quads = batch.quadCount();
  size_t rectCount = batch.rectValues / 4;
  if (quads == 0 || rectCount == 0) return;
  const ShaderProgram& program = *batch.program;
  program.use();
  float m[16];
  matrixFor(batch.world, m);
  const ShaderProgram::Bindings* known = batch.bindings && batch.bindings->built ? batch.bindings : nullptr;
  GLint matrixLocation = known ? known->matrix : program.uniformLocation("openfl_Matrix");
  if (matrixLocation >= 0) glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, m);
  // Runs after program.use, since glUniform calls act on the current program.
  if (setUniforms) setUniforms(program);

  // The array's length decides its layout: for 10 quads, 60 values or more are full matrices, 20
  // to 59 are translations, and fewer are ignored, leaving the quads untransformed.
  size_t transformStride = 0;
  if (batch.transforms && batch.transformValues >= quads * 6) {
    transformStride = 6;
  } else if (batch.transforms && batch.transformValues >= quads * 2) {
    transformStride = 2;
  }
  double tw = batch.texture ? std::max(batch.texture->get_width(), 1) : 1;
  double th = batch.texture ? std::max(batch.texture->get_height(), 1) : 1;

  // Two floats of position and two of texture coordinate, before the extra streams add theirs.
  size_t perVertex = 4;
  auto& arrays = _arrayStreams;
  arrays.clear();
  for (auto& s : batch.streams) {
    if (s.location < 0) continue;
    if (s.values && s.count > 0) {
      arrays.push_back(&s);
      perVertex += static_cast<size_t>(std::clamp(s.components, 1, 4));
    }
  }
  // This has to equal what the loop below writes, so the component counts are clamped the same way
  // in both places.
  const size_t floats = quads * 4 * perVertex;
  // Written straight into the stream buffer, and committed once filled.
  float* out = static_cast<float*>(_stream.reserve(floats * sizeof(float)));
  float* const written = out;
  for (size_t q = 0; q < quads; ++q) {
    size_t r = q;
    if (batch.indices) {
      int32_t i = batch.indices[q];
      // A bad index yields an empty rectangle. The quad then draws nothing but still takes its
      // four vertices, which keeps the following quads in step with their stream values.
      r = (i >= 0 && size_t(i) < rectCount) ? size_t(i) : rectCount;
    }
    double rx = 0, ry = 0, rw = 0, rh = 0;
    if (r < rectCount) {
      rx = batch.rects[r * 4];
      ry = batch.rects[r * 4 + 1];
      rw = batch.rects[r * 4 + 2];
      rh = batch.rects[r * 4 + 3];
    }
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    if (transformStride == 6) {
      const double* t = batch.transforms + q * 6;
      a = t[0];
      b = t[1];
      c = t[2];
      d = t[3];
      tx = t[4];
      ty = t[5];
    } else if (transformStride == 2) {
      tx = batch.transforms[q * 2];
      ty = batch.transforms[q * 2 + 1];
    }
    double u0 = rx / tw, v0 = ry / th, u1 = (rx + rw) / tw, v1 = (ry + rh) / th;
    // The corners are in reading order, as the shared index pattern expects.
    const double corner[4][4] = {{0, 0, u0, v0}, {rw, 0, u1, v0}, {0, rh, u0, v1}, {rw, rh, u1, v1}};
    for (int k = 0; k < 4; ++k) {
      double x = corner[k][0], y = corner[k][1];
      *out++ = static_cast<float>(a * x + c * y + tx);
      *out++ = static_cast<float>(b * x + d * y + ty);
      *out++ = static_cast<float>(corner[k][2]);
      *out++ = static_cast<float>(corner[k][3]);
      // Stream values are per vertex, not per quad: corner 1 of quad 2 is vertex 9, and with two
      // components it reads values 18 and 19. A stream that is too short is completed from its
      // fallback.
      size_t vertex = q * 4 + static_cast<size_t>(k);
      for (const VertexStream* s : arrays) {
        int comps = std::clamp(s->components, 1, 4);
        for (int j = 0; j < comps; ++j) {
          size_t at = vertex * static_cast<size_t>(comps) + static_cast<size_t>(j);
          *out++ = at < s->count ? static_cast<float>(s->values[at]) : s->fallback[j];
        }
      }
    }
  }

  if (_drawLog)
    _drawLog->addQuads({batch.texture ? batch.texture->get_id() : 0u, _blendMode, 0, 0, _targets.back().offscreen},
                       written, quads, perVertex, batch.world);
  disableStreams();
  const GLintptr base = _stream.commit(GL_ARRAY_BUFFER);
  GLsizei stride = static_cast<GLsizei>(perVertex * sizeof(float));
  GLint position = known ? known->position : program.attributeLocation("openfl_Position");
  if (position >= 0) {
    glEnableVertexAttribArray(static_cast<GLuint>(position));
    glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base));
    _enabledStreams.push_back(position);
  }
  GLint texCoord = known ? known->texCoord : program.attributeLocation("openfl_TextureCoord");
  if (texCoord >= 0) {
    glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
    glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 2 * sizeof(float)));
    _enabledStreams.push_back(texCoord);
  }
  // Walks the streams in the order they were written, starting after the four base floats; a
  // different order would hand attributes each other's data.
  size_t offset = 4;
  for (const VertexStream* s : arrays) {
    int comps = std::clamp(s->components, 1, 4);
    glEnableVertexAttribArray(static_cast<GLuint>(s->location));
    glVertexAttribPointer(static_cast<GLuint>(s->location), comps, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offset * sizeof(float)));
    _enabledStreams.push_back(s->location);
    offset += static_cast<size_t>(comps);
  }
  // An attribute without an array takes a constant value. That value is context state and outlasts
  // the program, so it is set for each batch.
  for (auto& s : batch.streams) {
    if (s.location < 0 || (s.values && s.count > 0)) continue;
    glVertexAttrib4fv(static_cast<GLuint>(s.location), s.fallback);
  }
  // Growing the buffer changes its binding, while a call that finds enough room binds nothing, so
  // the bind below is needed in both cases.
  ensureQuadIndices(quads);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
  stencilForContent();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
}

// Returns ARGB pixels of the current target with the top row first, or an empty list for an empty
// area or no target. Colours are divided by alpha unless premultiplied ones are asked for.
std::vector<uint32_t> Renderer::readPixels(int x, int y, int width, int height, bool premultiplied) const {
  std::vector<uint32_t> out;
  if (_targets.empty() || width <= 0 || height <= 0) return out;
  const TargetState& t = _targets.back();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts screen rows from the bottom: on a target 100 high, 20 rows from y = 10 start at 70.
  // Off-screen targets already store their top row first.
  int glY = t.offscreen ? y : t.height - y - height;
  glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    // The rows of that block also arrive bottom first, so for 20 rows, output row 0 comes from row
    // 19.
    int srcRow = t.offscreen ? row : height - 1 - row;
    for (int col = 0; col < width; ++col) {
      const uint8_t* p = &rgba[(static_cast<size_t>(srcRow) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4];
      uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
      if (!premultiplied && a != 0 && a != 255) {
        // Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives 16384 / 128 =
        // 128. The cap handles a channel larger than its alpha, which would overflow into the next
        // byte.
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      } else if (!premultiplied && a == 0) {
        r = g = b = 0;
      }
      out[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)] =
          (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return out;
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::Renderer, "platform.gl.Renderer") {
  c.field("drawCalls", &Renderer::drawCalls);
  c.property("blendMode", &Renderer::get_blendMode);
}
