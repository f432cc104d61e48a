/*
 * Draws a display tree through GL, onto the current target or into a bitmap. renderObject walks
 * the tree, combining matrix, alpha, colour transform and blend mode into a State for each object,
 * and renderContent chooses how to draw it: bitmaps and text as textured quads, vector graphics as
 * filled polygons or through a cached CPU raster. Objects with shader filters are drawn into
 * layers first and composited afterwards. Layers, rasters and the path builder are shared between
 * calls and reused, and each frame ends in finishFrame, which drops stale cache entries.
 */
#include "platform/gl/DisplayListRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/gl/ShaderPainter.h"
#include "platform/gl/ShaderSnapshot.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace platform::gl {

namespace gfx = display::gfx;
using display::BlendMode;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Device pixels per unit of the shape's space, for curve flattening.
double scaleOf(const geom::Matrix& m) { return std::sqrt(std::max(std::fabs(m.a * m.d - m.b * m.c), 1e-12)); }

// About one segment for every 3 device pixels, within limits that keep small curves round and long
// ones affordable: 100 pixels give 34 segments.
int segmentsFor(double deviceLength) { return std::clamp(rt::toInt32(std::ceil(deviceLength / 3.0)), 4, 256); }

// The fill's area, built from the path commands between its start and end.
// Contour buffers are kept across reset(): unused ones are left empty (and
// skipped by the fill), so redrawing the same shapes allocates nothing.
class PathBuilder {
 public:
  explicit PathBuilder(double scale) : _scale(scale) {}

  std::vector<std::vector<double>> contours;

  void set_scale(double scale) { _scale = scale; }

  void moveTo(double x, double y) {
    // Closing off the contour before it lets one fill hold several contours, such as an outline
    // and its hole.
    finish();
    _current = {x, y};
    _penX = x;
    _penY = y;
  }
  void lineTo(double x, double y) {
    // After a finished contour or a reset the buffer is empty but the pen is not lost, so a line
    // without a moveTo starts where the last drawing ended.
    if (_current.empty()) _current = {_penX, _penY};
    _current.push_back(x);
    _current.push_back(y);
    _penX = x;
    _penY = y;
  }
  void curveTo(double cx, double cy, double ax, double ay) {
    // The path through the control point is never shorter than the curve, so its length, scaled to
    // device pixels, gives enough segments.
    double length = (std::hypot(cx - _penX, cy - _penY) + std::hypot(ax - cx, ay - cy)) * _scale;
    int n = segmentsFor(length);
    // The start is saved because each lineTo below moves the pen. The last step has t = 1 and ends
    // on the anchor.
    double x0 = _penX, y0 = _penY;
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      lineTo(u * u * x0 + 2 * u * t * cx + t * t * ax, u * u * y0 + 2 * u * t * cy + t * t * ay);
    }
  }
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    // As in curveTo, the length of the control polygon stands for that of the curve.
    double length =
        (std::hypot(c1x - _penX, c1y - _penY) + std::hypot(c2x - c1x, c2y - c1y) + std::hypot(ax - c2x, ay - c2y)) *
        _scale;
    int n = segmentsFor(length);
    double x0 = _penX, y0 = _penY;
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      lineTo(u * u * u * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * ax,
             u * u * u * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * ay);
    }
  }
  // A closed shape of its own, its points pushed between the two calls;
  // the pen rests on its first point.
  std::vector<double>& beginShape() {
    finish();
    return _current;
  }
  void endShape() {
    if (_current.size() >= 2) {
      // This must come before finish(), which takes the points out of `_current`.
      _penX = _current[0];
      _penY = _current[1];
    }
    finish();
  }
  void rect(double x, double y, double w, double h) {
    beginShape().assign({x, y, x + w, y, x + w, y + h, x, y + h});
    endShape();
  }
  void ellipse(double cx, double cy, double rx, double ry) {
    // Takes the circumference for the larger radius, at one point per 3 device pixels: radius 30
    // at scale 1 gives 63 points. Absolute values keep a negative radius from lowering the count.
    int n = std::clamp(rt::toInt32(std::ceil(kTwoPi * std::max(std::fabs(rx), std::fabs(ry)) * _scale / 3.0)), 12, 256);
    std::vector<double>& p = beginShape();
    // The point at a full turn is left out, as it would repeat the first one of a closed contour.
    for (int i = 0; i < n; ++i) {
      double t = kTwoPi * i / n;
      p.push_back(cx + rx * std::cos(t));
      p.push_back(cy + ry * std::sin(t));
    }
    endShape();
  }
  // Corners are quarter ellipses; radii beyond half the side are held to it.
  void roundRect(double x, double y, double w, double h, double tl, double tr, double bl, double br, double ry = -1) {
    // Negative radii become 0. In a 100 x 40 box a radius of 50 is held to 20, so opposite corners
    // cannot overlap.
    auto clampR = [&](double r) { return std::clamp(r, 0.0, std::min(std::fabs(w), std::fabs(h)) / 2); };
    std::vector<double>& p = beginShape();
    // `start` counts quarter turns from the positive x axis. With y pointing down the angles run
    // clockwise on screen, so the four calls below join into one outline without crossing.
    auto corner = [&](double cx, double cy, double rx, double rry, double start) {
      // Without a radius there is no arc to follow, and one point is enough; with both radii 0 the
      // centre is the corner itself.
      if (rx <= 0 || rry <= 0) {
        p.push_back(cx + (start == 0 || start == 3 ? rx : -rx) * 0);
        p.push_back(cy);
        return;
      }
      int n = std::clamp(rt::toInt32(std::ceil(std::max(rx, rry) * _scale / 2.0)), 2, 64);
      for (int i = 0; i <= n; ++i) {
        double t = (start + static_cast<double>(i) / n) * (kTwoPi / 4);
        p.push_back(cx + rx * std::cos(t));
        p.push_back(cy + rry * std::sin(t));
      }
    };
    double rtl = clampR(tl), rtr = clampR(tr), rbl = clampR(bl), rbr = clampR(br);
    // A negative `ry` means that none was given, and each corner then uses its own radius
    // vertically as well.
    double yr = ry >= 0 ? clampR(ry) : -1;
    auto vy = [&](double r) { return yr >= 0 ? yr : r; };
    corner(x + w - rbr, y + h - vy(rbr), rbr, vy(rbr), 0);  // bottom right, 0..90 degrees
    corner(x + rbl, y + h - vy(rbl), rbl, vy(rbl), 1);
    corner(x + rtl, y + vy(rtl), rtl, vy(rtl), 2);
    corner(x + w - rtr, y + vy(rtr), rtr, vy(rtr), 3);
    endShape();
  }
  void finish() {
    // Fewer than three points enclose no area and are dropped.
    if (_current.size() >= 6) {
      if (_used < contours.size()) {
        // Swapping hands the old, emptied buffer to `_current`, so its capacity serves the next
        // contour.
        contours[_used].swap(_current);
      } else {
        contours.push_back(std::move(_current));
      }
      ++_used;
    }
    _current.clear();
  }
  bool empty() const { return _used == 0 && _current.size() < 6; }
  bool hasContours() const { return _used > 0; }
  void reset() {
    // The contours are emptied but not removed, which keeps their memory. Pen position and scale
    // are also kept.
    for (auto& c : contours) c.clear();
    _used = 0;
    _current.clear();
  }

 private:
  double _scale;
  size_t _used = 0;  // contours holding a shape; the rest are empty
  std::vector<double> _current;
  double _penX = 0, _penY = 0;
};

// The fill in force while a command list is read. Only Solid and Bitmap fill contours in flush;
// Shader serves quads, and contours under None or Other are discarded.
struct Fill {
  enum class Kind { None, Solid, Bitmap, Shader, Other };
  Kind kind = Kind::None;
  uint32_t color = 0;
  double alpha = 1;
  rt::Ref<display::BitmapData> bitmap;
  geom::Matrix matrix;
  bool repeat = true;
  bool smooth = false;
  rt::Ref<rt::Object> shader;
};

// Strokes and gradients are the CPU rasteriser's; shader fills are ours alone.
bool needsRaster(const std::vector<display::GraphicsCommand>& commands) {
  bool stroke = false, raster = false;
  for (const auto& c : commands) {
    // One shader fill or quad batch keeps the whole list on the GPU path, even after a stroke or
    // gradient has been seen.
    if (std::holds_alternative<gfx::BeginShaderFill>(c) || std::holds_alternative<gfx::DrawQuads>(c)) return false;
    if (auto* line = std::get_if<gfx::LineStyle>(&c)) {
      // A line style alone draws nothing, so it only sets the flag; a later path command is what
      // calls for the raster. A thickness that is not finite turns the stroke off.
      stroke = std::isfinite(line->thickness);
    } else if (std::holds_alternative<gfx::BeginGradientFill>(c)) {
      raster = true;
    } else if (stroke && !std::holds_alternative<gfx::BeginFill>(c) && !std::holds_alternative<gfx::BeginBitmapFill>(c) &&
               !std::holds_alternative<gfx::EndFill>(c) && !std::holds_alternative<gfx::OverrideBlendMode>(c) &&
               !std::holds_alternative<gfx::DrawTriangles>(c)) {
      raster = true;
    }
  }
  return raster;
}

bool sameMatrix(const geom::Matrix& a, const geom::Matrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

DisplayListRenderer::DisplayListRenderer()
    : _renderer(rt::make<Renderer>()), _textures(rt::make<TextureCache>()), _bitmapShader(rt::make<GraphicsShader>()) {
  // Loads happen on this thread, where the GL context is current: a
  // picture decoding in bands fills its texture while the screen that
  // loads it goes on being built.
  display::BitmapData::setLoadPump(
      [](void* target) { static_cast<DisplayListRenderer*>(target)->_textures->takeDecodedBands(); }, this);
}

DisplayListRenderer::~DisplayListRenderer() {
  // The pump holds a bare pointer to this renderer and must not outlive it. If another target has
  // been set meanwhile, that one is left in place.
  if (display::BitmapData::get_loadPumpTarget() == this) display::BitmapData::setLoadPump(nullptr, nullptr);
}

void DisplayListRenderer::render(const display::DisplayObject& root, int width, int height, uint32_t background) {
  _renderer->beginFrame(width, height);
  _renderer->clear(background);
  renderObject(root, State());
  finishFrame();
}

rt::Ref<display::BitmapData> DisplayListRenderer::renderToBitmap(const display::DisplayObject& root, int width,
                                                                 int height, uint32_t background) {
  // A target needs at least one pixel each way, so smaller sizes are raised and the bitmap
  // returned can be larger than asked for.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!_offscreen) {
    _offscreen = rt::make<RenderTarget>(width, height);
  } else {
    _offscreen->resize(width, height);
  }
  _renderer->beginFrame(width, height);
  _renderer->pushTarget(*_offscreen);
  _renderer->clear(background);
  renderObject(root, State());
  // The pixels must be read while the offscreen target is still the current one, before popTarget.
  auto bitmap = readFrame(0, 0, width, height);
  _renderer->popTarget();
  finishFrame();
  return bitmap;
}

rt::Ref<display::BitmapData> DisplayListRenderer::readFrame(int x, int y, int width, int height) {
  auto bitmap = rt::make<display::BitmapData>(std::max(width, 0), std::max(height, 0), true, 0);
  std::vector<uint32_t> pixels = _renderer->readPixels(x, y, width, height);
  auto out = bitmap->writablePixels();
  // The copy stops at the shorter of the two buffers, and pixels beyond it keep the transparent 0
  // the bitmap was made with.
  std::copy_n(pixels.begin(), std::min(pixels.size(), out.size()), out.begin());
  return bitmap;
}

void DisplayListRenderer::finishFrame() {
  _textures->sweep();
  // The map is keyed by address, so entries whose graphics reference has become null are removed
  // here. erase returns the following entry, which is why only the other branch advances.
  for (auto it = _rasters.begin(); it != _rasters.end();) {
    if (!it->second.graphics) {
      it = _rasters.erase(it);
    } else {
      ++it;
    }
  }
}

RenderTarget& DisplayListRenderer::layerTarget(size_t index) {
  while (_layers.size() <= index) _layers.push_back(nullptr);
  // The size comes from the target in force at the call. The reference returned is to the target
  // object, not to its slot, so it stays valid when the list grows.
  int w = _renderer->get_targetWidth(), h = _renderer->get_targetHeight();
  if (!_layers[index]) {
    _layers[index] = rt::make<RenderTarget>(w, h);
  } else {
    _layers[index]->resize(w, h);
  }
  return *_layers[index];
}

void DisplayListRenderer::renderObject(const display::DisplayObject& object, const State& parent) {
  // Hiding an object hides its whole subtree. The negated test also skips a NaN alpha.
  if (!object.get_visible() || !(object.get_alpha() > 0)) return;
  State s;
  s.matrix = object.matrix();
  // The object's own matrix applies first, then the parent's: a child at x = 5 in a parent scaled
  // by 2 at x = 100 lands at 110.
  s.matrix.concat(&parent.matrix);
  s.alpha = parent.alpha * object.get_alpha();
  s.colorTransform = parent.colorTransform;
  geom::ColorTransform own = object.colorTransform();
  // concat applies its argument first, so the object's own colour change comes before those of its
  // ancestors.
  s.colorTransform.concat(&own);
  // NORMAL acts as "not set" and takes the parent's mode.
  s.blend = object.get_blendMode() != BlendMode::NORMAL ? object.get_blendMode() : parent.blend;

  std::vector<ShaderFilter*> filters;
  for (const auto& f : object.get_filters()) {
    auto* shaderFilter = dynamic_cast<ShaderFilter*>(f.get());
    // Other filters, and shader filters without a shader, are passed over; if none remain the
    // object is drawn directly, without a layer.
    if (shaderFilter && shaderFilter->shader) filters.push_back(shaderFilter);
  }

  // Filtered: the subtree goes into a layer of the target's size first.
  RenderTarget* layer = nullptr;
  size_t depth = _layerDepth;
  BlendMode compositeBlend = s.blend;
  if (!filters.empty()) {
    // Each depth owns two layers, 0 and 1 for the outermost filtered object, 2 and 3 for one
    // inside it. Raising the depth keeps filtered descendants from drawing over this layer while
    // it is in use.
    layer = &layerTarget(depth * 2);
    _layerDepth += 1;
    _renderer->pushTarget(*layer);
    // The blend mode is held back for the finished layer, so it acts once against the backdrop and
    // not between the object's own parts.
    s.blend = BlendMode::NORMAL;
  }

  auto scrollRect = object.get_scrollRect();
  if (scrollRect) {
    // The clip is set with the unshifted matrix, so the window stays at the object's origin while
    // its content moves: with a scroll x of 50, content at 50 appears at 0.
    _renderer->pushClip(s.matrix, 0, 0, scrollRect->width, scrollRect->height);
    geom::Matrix offset(1, 0, 0, 1, -scrollRect->x, -scrollRect->y);
    offset.concat(&s.matrix);
    s.matrix = offset;
  }
  renderContent(object, s);
  // The clip was pushed inside the layer, so it must go before the layer's target is popped.
  if (scrollRect) _renderer->popClip();

  if (layer) {
    _renderer->popTarget();
    // The depth is passed along because `_layerDepth` is still raised; it is restored only once
    // both layers are free again.
    applyFilters(filters, *layer, depth, compositeBlend);
    _layerDepth = depth;
  }
}

void DisplayListRenderer::applyFilters(const std::vector<ShaderFilter*>& filters, RenderTarget& layer, size_t depth,
                                       BlendMode blend) {
  RenderTarget* source = &layer;
  for (ShaderFilter* filter : filters) {
    // Passes alternate between the two layers, since a texture cannot be sampled while it is drawn
    // to: the first filter reads the even layer and writes the odd one, the second goes back, and
    // so on.
    RenderTarget& next = layerTarget(depth * 2 + (source == &layer ? 1 : 0));
    RenderTarget* destination = &next == source ? &layer : &next;
    _renderer->pushTarget(*destination);
    // Must be set for every pass, as the final composite and earlier drawing leave other modes
    // behind.
    _renderer->setBlendMode(BlendMode::NORMAL);
    auto snapshot = ShaderSnapshot::take(*filter->shader);
    bool drawn = ShaderPainter::drawFilterPass(*_renderer, *_textures, *snapshot, *source->get_texture());
    if (!drawn) _renderer->drawTargetTexture(*source->get_texture(), 1);  // a broken shader passes the image on
    _renderer->popTarget();
    source = destination;
  }
  _renderer->setBlendMode(blend);
  // Drawn with alpha 1 because the object's alpha and colour transform already went into the
  // layer's pixels.
  _renderer->drawTargetTexture(*source->get_texture(), 1);
}

void DisplayListRenderer::renderContent(const display::DisplayObject& object, const State& state) {
  if (auto* bitmap = dynamic_cast<const display::Bitmap*>(&object)) {
    if (bitmap->get_bitmapData()) {
      State s = state;
      auto snapping = bitmap->get_pixelSnapping();
      // AUTO snaps only unscaled, unrotated bitmaps. Rounding is done on a copy of the state, and
      // a bitmap at x = 10.4 is drawn at 10.
      bool axisAligned = s.matrix.a == 1 && s.matrix.b == 0 && s.matrix.c == 0 && s.matrix.d == 1;
      if (snapping == display::PixelSnapping::ALWAYS || (snapping == display::PixelSnapping::AUTO && axisAligned)) {
        s.matrix.tx = std::round(s.matrix.tx);
        s.matrix.ty = std::round(s.matrix.ty);
      }
      renderBitmap(*bitmap->get_bitmapData(), bitmap->get_smoothing(), s);
    }
    return;
  }
  if (auto* shape = dynamic_cast<const display::Shape*>(&object)) {
    renderGraphics(*shape->get_graphics(), state);
    return;
  }
  // The field keeps its rasterised text until it changes; the texture
  // cache re-uploads it only then.
  if (auto* field = dynamic_cast<const display::TextField*>(&object)) {
    // A field without a raster draws nothing.
    if (const display::BitmapData* raster = field->rasterBitmap()) renderBitmap(*raster, false, state);
    return;
  }
  // No return here: a sprite draws its own graphics first, then its children over them in list
  // order.
  if (auto* sprite = dynamic_cast<const display::Sprite*>(&object)) renderGraphics(*sprite->get_graphics(), state);
  if (auto* container = dynamic_cast<const display::DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children())
      if (child) renderObject(*child, state);
  }
}

void DisplayListRenderer::renderBitmap(const display::BitmapData& bitmap, bool smoothing, const State& state) {
  int w = bitmap.get_width(), h = bitmap.get_height();
  if (w <= 0 || h <= 0) return;
  Texture& texture = _textures->get(bitmap);
  const double vertices[8] = {0, 0, double(w), 0, 0, double(h), double(w), double(h)};
  // The corners run top left, top right, bottom left, bottom right, and the two triangles share
  // the diagonal between corners 1 and 2.
  const int32_t indices[6] = {0, 1, 2, 2, 1, 3};
  const double uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  _renderer->setBlendMode(state.blend);
  _renderer->drawTriangles(state.matrix, texture, smoothing, false, vertices, 8, indices, 6, uv, 8, state.alpha,
                           &state.colorTransform);
}

void DisplayListRenderer::rasterGraphics(const display::Graphics& graphics, const State& state) {
  double x0, y0, x1, y1;
  if (!graphics.localBounds(x0, y0, x1, y1)) return;
  // The bounds grow by the stroke's reach plus one unit, so that line edges are not cut off.
  double e = graphics.get_strokeExtent() + 1;
  x0 -= e;
  y0 -= e;
  x1 += e;
  y1 += e;
  const geom::Matrix& m = state.matrix;
  // All four corners are mapped, because under rotation or mirroring a different one can be
  // outermost.
  double xs[4] = {m.a * x0 + m.c * y0 + m.tx, m.a * x1 + m.c * y0 + m.tx, m.a * x0 + m.c * y1 + m.tx,
                  m.a * x1 + m.c * y1 + m.tx};
  double ys[4] = {m.b * x0 + m.d * y0 + m.ty, m.b * x1 + m.d * y0 + m.ty, m.b * x0 + m.d * y1 + m.ty,
                  m.b * x1 + m.d * y1 + m.ty};
  double tw = _renderer->get_targetWidth(), th = _renderer->get_targetHeight();
  // Clamping to the target limits the raster to what can be seen; rounding goes outwards, so
  // 10.3..20.2 covers pixels 10 to 21. A shape wholly off one side collapses to zero size and is
  // skipped below.
  int ix0 = rt::toInt32(std::floor(std::clamp(*std::min_element(xs, xs + 4), 0.0, tw)));
  int iy0 = rt::toInt32(std::floor(std::clamp(*std::min_element(ys, ys + 4), 0.0, th)));
  int ix1 = rt::toInt32(std::ceil(std::clamp(*std::max_element(xs, xs + 4), 0.0, tw)));
  int iy1 = rt::toInt32(std::ceil(std::clamp(*std::max_element(ys, ys + 4), 0.0, th)));
  int w = ix1 - ix0, h = iy1 - iy0;
  if (w <= 0 || h <= 0) return;

  Raster& r = _rasters[&graphics];
  // The reference is compared as well as the key, since a new object can sit at a freed one's
  // address. The matrix must match exactly, so any movement redraws the raster while a still shape
  // costs one quad.
  if (r.graphics.get() != &graphics || r.version != graphics.get_version() || !sameMatrix(r.matrix, m) || r.x != ix0 ||
      r.y != iy0 || r.width != w || r.height != h || !r.bitmap) {
    r.graphics = const_cast<display::Graphics*>(&graphics);
    r.version = graphics.get_version();
    r.matrix = m;
    r.x = ix0;
    r.y = iy0;
    r.width = w;
    r.height = h;
    r.bitmap = rt::make<display::BitmapData>(w, h, true, 0);
    geom::Matrix toBitmap = m;
    // Moves the covered area to the bitmap's origin: with ix0 = 100, a device x of 120 becomes 20.
    toBitmap.translate(-ix0, -iy0);
    // Inherited alpha, colour transform and blend mode are left out and applied when the quad is
    // drawn, so a fade can reuse the raster.
    r.bitmap->draw(const_cast<display::Graphics*>(&graphics), &toBitmap, nullptr, BlendMode::NORMAL, nullptr, true);
  }
  State placed = state;
  // The matrix is already in the pixels, so only a whole-pixel shift remains and each texel meets
  // one device pixel.
  placed.matrix = geom::Matrix(1, 0, 0, 1, ix0, iy0);
  renderBitmap(*r.bitmap, false, placed);
}

void DisplayListRenderer::renderGraphics(const display::Graphics& graphics, const State& state) {
  const auto& commands = graphics.get_commands();
  if (commands.empty()) return;
  if (needsRaster(commands)) {
    rasterGraphics(graphics, state);
    return;
  }
  // One builder for every list: drawing is not reentrant, and its buffers
  // are reused from list to list.
  static PathBuilder path(1);
  path.reset();
  // The scale is the square root of the area factor: scaling by 2 and 3 gives about 2.45. A
  // flattened matrix gives a tiny positive value, not zero.
  path.set_scale(scaleOf(state.matrix));
  Fill fill;
  BlendMode blend = state.blend;

  // Draws the contours gathered so far, then empties the path whether or not anything was drawn.
  // It must run before `fill` or `blend` changes, as it reads both.
  auto flush = [&]() {
    path.finish();
    if (path.hasContours() && (fill.kind == Fill::Kind::Solid || fill.kind == Fill::Kind::Bitmap)) {
      FillStyle style;
      if (fill.kind == Fill::Kind::Solid) {
        style.color = fill.color;
        style.alpha = fill.alpha;
      } else if (fill.bitmap) {
        style.kind = FillStyle::Kind::Bitmap;
        style.texture = &_textures->get(*fill.bitmap);
        style.matrix = fill.matrix;
        style.repeat = fill.repeat;
        style.smooth = fill.smooth;
      }
      if (fill.kind == Fill::Kind::Solid || style.texture) {
        _renderer->setBlendMode(blend);
        _renderer->fillPolygons(state.matrix, path.contours, style, state.alpha, &state.colorTransform);
      }
    }
    path.reset();
  };

  for (const auto& command : commands) {
    if (auto* c = std::get_if<gfx::BeginFill>(&command)) {
      flush();
      // Starting from a fresh Fill drops the bitmap or shader of the one before.
      fill = Fill();
      fill.kind = Fill::Kind::Solid;
      fill.color = c->color;
      fill.alpha = c->alpha;
    } else if (auto* c = std::get_if<gfx::BeginBitmapFill>(&command)) {
      flush();
      fill = Fill();
      fill.kind = Fill::Kind::Bitmap;
      fill.bitmap = c->bitmap;
      fill.matrix = c->matrix ? *c->matrix : geom::Matrix();
      fill.repeat = c->repeat;
      fill.smooth = c->smooth;
    } else if (auto* c = std::get_if<gfx::BeginShaderFill>(&command)) {
      flush();
      fill = Fill();
      fill.kind = Fill::Kind::Shader;
      fill.shader = c->shader;
      fill.matrix = c->matrix ? *c->matrix : geom::Matrix();
    } else if (std::holds_alternative<gfx::BeginGradientFill>(command)) {
      // Gradients arrive here only in lists that also hold a shader fill or quads, as needsRaster
      // sends the others to the CPU.
      flush();
      fill = Fill();
      fill.kind = Fill::Kind::Other;
    } else if (std::holds_alternative<gfx::EndFill>(command)) {
      flush();
      fill = Fill();
    } else if (auto* c = std::get_if<gfx::MoveTo>(&command)) {
      path.moveTo(c->x, c->y);
    } else if (auto* c = std::get_if<gfx::LineTo>(&command)) {
      path.lineTo(c->x, c->y);
    } else if (auto* c = std::get_if<gfx::CurveTo>(&command)) {
      path.curveTo(c->controlX, c->controlY, c->anchorX, c->anchorY);
    } else if (auto* c = std::get_if<gfx::CubicCurveTo>(&command)) {
      path.cubicTo(c->controlX1, c->controlY1, c->controlX2, c->controlY2, c->anchorX, c->anchorY);
    } else if (auto* c = std::get_if<gfx::DrawRect>(&command)) {
      path.rect(c->x, c->y, c->width, c->height);
    } else if (auto* c = std::get_if<gfx::DrawCircle>(&command)) {
      path.ellipse(c->x, c->y, c->radius, c->radius);
    } else if (auto* c = std::get_if<gfx::DrawEllipse>(&command)) {
      path.ellipse(c->x + c->width / 2, c->y + c->height / 2, c->width / 2, c->height / 2);
    } else if (auto* c = std::get_if<gfx::DrawRoundRect>(&command)) {
      // The command gives full ellipse sizes, so 20 becomes a radius of 10. A NaN height means the
      // same as the width.
      double rx = c->ellipseWidth / 2, ry = std::isnan(c->ellipseHeight) ? rx : c->ellipseHeight / 2;
      path.roundRect(c->x, c->y, c->width, c->height, rx, rx, rx, rx, ry);
    } else if (auto* c = std::get_if<gfx::DrawRoundRectComplex>(&command)) {
      path.roundRect(c->x, c->y, c->width, c->height, c->topLeftRadius, c->topRightRadius, c->bottomLeftRadius,
                     c->bottomRightRadius);
    } else if (auto* c = std::get_if<gfx::DrawPath>(&command)) {
      size_t k = 0;
      // `k` is the next unread coordinate; missing ones read as 0, so short data cannot run past
      // the end.
      auto at = [&](size_t i) { return i < c->data.size() ? c->data[i] : 0.0; };
      for (int32_t op : c->commands) {
        switch (static_cast<display::GraphicsPathCommand>(op)) {
          case display::GraphicsPathCommand::MOVE_TO: path.moveTo(at(k), at(k + 1)); k += 2; break;
          case display::GraphicsPathCommand::LINE_TO: path.lineTo(at(k), at(k + 1)); k += 2; break;
          // The wide forms take four values and ignore the first two.
          case display::GraphicsPathCommand::WIDE_MOVE_TO: path.moveTo(at(k + 2), at(k + 3)); k += 4; break;
          case display::GraphicsPathCommand::WIDE_LINE_TO: path.lineTo(at(k + 2), at(k + 3)); k += 4; break;
          case display::GraphicsPathCommand::CURVE_TO: path.curveTo(at(k), at(k + 1), at(k + 2), at(k + 3)); k += 4; break;
          case display::GraphicsPathCommand::CUBIC_CURVE_TO:
            path.cubicTo(at(k), at(k + 1), at(k + 2), at(k + 3), at(k + 4), at(k + 5));
            k += 6;
            break;
          default: break;
        }
      }
    } else if (auto* c = std::get_if<gfx::DrawTriangles>(&command)) {
      // Triangles are textured from the bitmap fill, so without one there is nothing to draw.
      if (fill.kind != Fill::Kind::Bitmap || !fill.bitmap) continue;
      const auto& v = c->vertices;
      size_t n = v.size() / 2;
      std::vector<double> uv = c->uvtData;
      if (uv.size() < n * 2) {
        // No coordinates given: the fill matrix places the bitmap.
        geom::Matrix inv = fill.matrix;
        // The fill matrix maps bitmap pixels into the shape, so its inverse finds the pixel under
        // a vertex. For a 64-pixel bitmap scaled by 2, a vertex at x = 64 is pixel 32, so u = 0.5.
        inv.invert();
        double bw = std::max(fill.bitmap->get_width(), 1), bh = std::max(fill.bitmap->get_height(), 1);
        uv.clear();
        for (size_t i = 0; i < n; ++i) {
          uv.push_back((inv.a * v[i * 2] + inv.c * v[i * 2 + 1] + inv.tx) / bw);
          uv.push_back((inv.b * v[i * 2] + inv.d * v[i * 2 + 1] + inv.ty) / bh);
        }
      }
      std::vector<int32_t> indices = c->indices;
      if (indices.empty())
        for (int32_t i = 0; static_cast<size_t>(i) + 3 <= n; ++i) indices.push_back(i);
      if (c->culling != display::TriangleCulling::NONE) {
        // Screen winding: y points down, so positive is clockwise on screen.
        std::vector<int32_t> kept;
        const geom::Matrix& m = state.matrix;
        for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
          auto px = [&](int32_t j) { return m.a * v[j * 2] + m.c * v[j * 2 + 1] + m.tx; };
          auto py = [&](int32_t j) { return m.b * v[j * 2] + m.d * v[j * 2 + 1] + m.ty; };
          int32_t a = indices[i], b = indices[i + 1], d = indices[i + 2];
          // Triples with an index outside the vertices are dropped before the lambdas read `v`.
          if (a < 0 || b < 0 || d < 0 || size_t(a) >= n || size_t(b) >= n || size_t(d) >= n) continue;
          // Positions are taken after the matrix because mirroring reverses the winding. (0, 0),
          // (10, 0), (0, 10) gives 100, positive; a triangle without area gives 0 and is culled
          // with the negative ones.
          double cross = (px(b) - px(a)) * (py(d) - py(a)) - (py(b) - py(a)) * (px(d) - px(a));
          bool positive = cross > 0;
          if ((c->culling == display::TriangleCulling::POSITIVE && positive) ||
              (c->culling == display::TriangleCulling::NEGATIVE && !positive))
            continue;
          kept.insert(kept.end(), {a, b, d});
        }
        indices = std::move(kept);
      }
      _renderer->setBlendMode(blend);
      _renderer->drawTriangles(state.matrix, _textures->get(*fill.bitmap), fill.smooth, fill.repeat, v.data(),
                               v.size(), indices.data(), indices.size(), uv.data(), uv.size(), state.alpha,
                               &state.colorTransform);
    } else if (auto* c = std::get_if<gfx::DrawQuads>(&command)) {
      // State recorded with the command comes first, then the current shader fill as it is now,
      // then the built-in bitmap shader fed from a bitmap fill.
      rt::Ref<ShaderSnapshot> snapshot = c->shaderState.cast<ShaderSnapshot>();
      if (!snapshot && fill.kind == Fill::Kind::Shader) {
        if (auto* shader = dynamic_cast<Shader*>(fill.shader.get())) snapshot = ShaderSnapshot::take(*shader);
      }
      if (!snapshot && fill.kind == Fill::Kind::Bitmap && fill.bitmap) {
        snapshot = ShaderSnapshot::take(*_bitmapShader);
        for (auto& input : snapshot->inputs) {
          if (input.name != "bitmap") continue;
          input.bitmap = fill.bitmap;
          input.filter = fill.smooth ? TextureFilter::LINEAR : TextureFilter::NEAREST;
          input.wrap = fill.repeat ? TextureWrap::REPEAT : TextureWrap::CLAMP;
        }
      }
      // With no shader to run, the quads are skipped.
      if (!snapshot) continue;
      ShaderPainter::Quads quads;
      // These pointers borrow the command's arrays, which is enough because the quads are drawn
      // before the loop moves on. Null stands for an empty index or transform list.
      quads.rects = c->rects.data();
      quads.rectValues = c->rects.size();
      quads.indices = c->indices.empty() ? nullptr : c->indices.data();
      quads.indexCount = c->indices.size();
      quads.transforms = c->transforms.empty() ? nullptr : c->transforms.data();
      quads.transformValues = c->transforms.size();
      _renderer->setBlendMode(blend);
      ShaderPainter::drawQuads(*_renderer, *_textures, *snapshot, quads, state.matrix, state.alpha,
                               &state.colorTransform);
    } else if (auto* c = std::get_if<gfx::OverrideBlendMode>(&command)) {
      // Shapes already gathered are drawn in the old mode first.
      flush();
      blend = c->blendMode;
    }
  }
  // A list may end without an EndFill, and its last shape is still waiting.
  flush();
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::DisplayListRenderer, "platform.gl.DisplayListRenderer") {
  c.property("drawCalls", &DisplayListRenderer::get_drawCalls);
}
