/*
 * Draws recorded vector commands with cairo into a caller's buffer of premultiplied ARGB pixels.
 * render() wraps that buffer in a surface, moves the region's top-left corner to pixel (0, 0) and
 * replays the layers in order as paths, triangles or quads, each layer with its own cairo
 * operator. The layers share one cache of premultiplied bitmap copies, which has to outlive the
 * cairo context because patterns point into it. deviceBounds() works separately and gives a padded
 * pixel area for the same drawing and matrix.
 */
#include "platform/display/CairoRasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsReplay.h"
#include "platform/display/PixelBlend.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Numbers.h"

namespace platform::display {

namespace {

// NaN passes through clamp unchanged, so it is turned into 0 first. The limits of plus and minus
// 2^30 keep infinities and huge coordinates within int32.
int32_t pixelFloor(double v) {
  if (!(v == v)) return 0;
  return platform::rt::toInt32(std::clamp(std::floor(v), -1073741824.0, 1073741824.0));
}
int32_t pixelCeil(double v) {
  if (!(v == v)) return 0;
  return platform::rt::toInt32(std::clamp(std::ceil(v), -1073741824.0, 1073741824.0));
}

bool finite(double v) { return std::isfinite(v); }

// NaN counts as 1, so a missing alpha draws opaque; 1.5 becomes 1 and -0.2 becomes 0.
double unit(double v) { return std::isnan(v) ? 1.0 : std::clamp(v, 0.0, 1.0); }

void setRGBA(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                        unit(alpha));
}

// Premultiplied copies of the bitmaps a drawing samples, alive for one render.
class Surfaces {
 public:
  // This body runs before _items is destroyed, so each surface goes while the pixels it points at
  // still exist.
  ~Surfaces() {
    for (auto& item : _items) cairo_surface_destroy(item.surface);
  }
  // Converts a bitmap on its first use and finds it again by address, so a bitmap used by many
  // fills is premultiplied once per render. The surface stays owned by the cache; callers must not
  // destroy it. An empty or disposed bitmap gives null.
  cairo_surface_t* get(const BitmapData& bitmap) {
    for (auto& item : _items)
      if (item.bitmap == &bitmap) return item.surface;
    if (bitmap.get_width() <= 0 || bitmap.get_height() <= 0) return nullptr;
    auto data = std::make_unique<std::vector<uint32_t>>(bitmap.pixelData().size());
    for (size_t i = 0; i < data->size(); ++i) (*data)[i] = PixelBlend::premultiply(bitmap.pixelData()[i]);
    // Cairo does not copy this memory, so the item has to keep the buffer as long as the surface.
    // Pixels are four bytes each, hence the stride of width * 4.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(data->data()), CAIRO_FORMAT_ARGB32, bitmap.get_width(),
        bitmap.get_height(), bitmap.get_width() * 4);
    _items.push_back({&bitmap, surface, std::move(data)});
    return surface;
  }

 private:
  struct Item {
    const BitmapData* bitmap;
    cairo_surface_t* surface;
    std::unique_ptr<std::vector<uint32_t>> data;
  };
  std::vector<Item> _items;
};

// A pattern matrix (user space to pattern space) from the matrix that maps
// pattern space into the drawing; false when it cannot be inverted.
bool patternMatrix(const std::optional<geom::Matrix>& given, cairo_matrix_t& out) {
  // No matrix counts as the identity.
  geom::Matrix m = given.value_or(geom::Matrix());
  double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !finite(det) || !finite(m.tx) || !finite(m.ty)) return false;
  // Cairo wants the map from drawing to pattern, the opposite of the one given. The determinant
  // test above keeps this from dividing by zero.
  m.invert();
  cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return true;
}

// The standard sRGB curve and its inverse, on channels from 0 to 1.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toSRGB(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// The caller owns the returned pattern and must destroy it. Null means the matrix cannot be
// inverted.
cairo_pattern_t* gradient(const gfx::BeginGradientFill& g) {
  cairo_matrix_t pm;
  if (!patternMatrix(g.matrix, pm)) return nullptr;
  // Before its matrix, a gradient spans -819.2 to 819.2 around the origin. A radial one grows from
  // a zero-radius circle at the focal point, so a ratio of 0.5 puts its centre at x = 409.6.
  cairo_pattern_t* pattern =
      g.type == GradientType::RADIAL
          ? cairo_pattern_create_radial(std::clamp(g.focalPointRatio, -1.0, 1.0) * 819.2, 0, 0, 0, 0, 819.2)
          : cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
  // Lists of unequal length are cut to the shortest, so no stop lacks a colour, alpha or ratio.
  size_t n = std::min({g.colors.size(), g.alphas.size(), g.ratios.size()});
  struct Stop {
    double offset, r, g, b, a;
  };
  std::vector<Stop> stops;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = g.colors[i];
    stops.push_back({std::clamp(g.ratios[i] / 255.0, 0.0, 1.0), ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                     (c & 255) / 255.0, unit(g.alphas[i])});
  }
  for (size_t i = 0; i < stops.size(); ++i) {
    const Stop& s = stops[i];
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.r, s.g, s.b, s.a);
    if (g.interpolationMethod != InterpolationMethod::LINEAR_RGB || i + 1 >= stops.size()) continue;
    // Blends in linear light through extra stops between each pair.
    const Stop& e = stops[i + 1];
    constexpr int kSteps = 16;
    // Cairo mixes stops in plain sRGB, so 15 stops between each pair approximate the curve. From
    // black to white, the middle one (k = 8) is 0.5 in linear light, which becomes about 0.735
    // rather than 0.5. Alpha is not a light value and is mixed directly.
    for (int k = 1; k < kSteps; ++k) {
      double t = static_cast<double>(k) / kSteps;
      auto mix = [&](double a, double b) { return toSRGB(toLinear(a) * (1 - t) + toLinear(b) * t); };
      cairo_pattern_add_color_stop_rgba(pattern, s.offset + (e.offset - s.offset) * t, mix(s.r, e.r), mix(s.g, e.g),
                                        mix(s.b, e.b), s.a + (e.a - s.a) * t);
    }
  }
  switch (g.spreadMethod) {
    case SpreadMethod::REFLECT: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT); break;
    case SpreadMethod::REPEAT: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT); break;
    default: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD); break;
  }
  cairo_pattern_set_matrix(pattern, &pm);
  return pattern;
}

// Makes the fill the source; false when this rasteriser cannot draw it.
bool setFill(cairo_t* cr, const GraphicsCommand* fill, Surfaces& surfaces) {
  if (!fill) return false;
  if (auto* solid = std::get_if<gfx::BeginFill>(fill)) {
    setRGBA(cr, solid->color, solid->alpha);
    return true;
  }
  if (auto* g = std::get_if<gfx::BeginGradientFill>(fill)) {
    cairo_pattern_t* pattern = gradient(*g);
    if (!pattern) {
      // A gradient squeezed to nothing shows its last colour.
      size_t n = std::min({g->colors.size(), g->alphas.size(), g->ratios.size()});
      if (n == 0) return false;
      // The last stop among the complete ones, matching the cut to the shortest list in
      // gradient().
      setRGBA(cr, g->colors[n - 1], g->alphas[n - 1]);
      return true;
    }
    cairo_set_source(cr, pattern);
    // The context holds its own reference from cairo_set_source, so this gives up only ours. Cairo
    // also fixes the pattern to the matrix current at that call, so the source must be set after
    // any transform meant to move it.
    cairo_pattern_destroy(pattern);
    return true;
  }
  if (auto* b = std::get_if<gfx::BeginBitmapFill>(fill)) {
    if (!b->bitmap) return false;
    cairo_surface_t* surface = surfaces.get(*b->bitmap);
    cairo_matrix_t pm;
    if (!surface || !patternMatrix(b->matrix, pm)) return false;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &pm);
    // Without repeat, the bitmap's edge pixels stretch outwards over the rest of the shape.
    cairo_pattern_set_extend(pattern, b->repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, b->smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
  }
  return false;  // shader fills
}

// ERASE multiplies what is below by one minus the source alpha, ALPHA by the source alpha itself.
// INVERT, SUBTRACT, LAYER and SHADER have no case here and draw source-over.
cairo_operator_t operatorFor(BlendMode mode) {
  switch (mode) {
    case BlendMode::ADD: return CAIRO_OPERATOR_ADD;
    case BlendMode::MULTIPLY: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::SCREEN: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::LIGHTEN: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::DARKEN: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::DIFFERENCE: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::OVERLAY: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::HARDLIGHT: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::ERASE: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::ALPHA: return CAIRO_OPERATOR_DEST_IN;
    default: return CAIRO_OPERATOR_OVER;
  }
}

void emit(cairo_t* cr, const PathOps& ops) {
  cairo_new_path(cr);
  for (const PathOp& op : ops) {
    // A segment with an infinite or NaN coordinate is dropped, and the next one continues from the
    // last point kept. CLOSE uses no coordinates, so it is exempt.
    if (op.kind != PathOp::CLOSE &&
        !(finite(op.x) && finite(op.y) && finite(op.x1) && finite(op.y1) && finite(op.x2) && finite(op.y2)))
      continue;
    switch (op.kind) {
      case PathOp::MOVE: cairo_move_to(cr, op.x, op.y); break;
      case PathOp::LINE: cairo_line_to(cr, op.x, op.y); break;
      case PathOp::CUBIC: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
      case PathOp::CLOSE: cairo_close_path(cr); break;
    }
  }
}

void stroke(cairo_t* cr, const StrokeRun& run) {
  const gfx::LineStyle& s = *run.style;
  emit(cr, run.path);
  setRGBA(cr, s.color, s.alpha);
  switch (s.caps) {
    case CapsStyle::NONE: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case CapsStyle::SQUARE: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    default: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
  }
  switch (s.joints) {
    case JointStyle::BEVEL: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case JointStyle::MITER: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
  }
  // A limit below 1 is raised to 1, and one that is not finite becomes 3.
  cairo_set_miter_limit(cr, finite(s.miterLimit) ? std::max(s.miterLimit, 1.0) : 3.0);
  // Negative thickness becomes 0, which means a hairline; NaN or infinity becomes 1.
  double thickness = finite(s.thickness) ? std::max(s.thickness, 0.0) : 1.0;
  if (thickness == 0 || s.scaleMode == LineScaleMode::NONE) {
    // Hairlines and unscaled lines are measured in device pixels.
    cairo_save(cr);
    // Cairo stored the path in device space when it was emitted, so resetting the matrix changes
    // only the pen and leaves the line where it is. Under a 3x scale, an unscaled line of
    // thickness 2 stays 2 pixels wide.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, thickness == 0 ? 1.0 : thickness);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else {
    cairo_set_line_width(cr, thickness);
    cairo_stroke(cr);
  }
}

// The affine map taking three drawing points onto three texture points, as a
// pattern matrix; false for a degenerate triangle.
bool triangleMatrix(const double p[6], const double t[6], cairo_matrix_t& out) {
  // Works with the two edges leaving the first point. Their cross product is zero when the points
  // lie on one line, and then no map exists.
  double e1x = p[2] - p[0], e1y = p[3] - p[1], e2x = p[4] - p[0], e2y = p[5] - p[1];
  double det = e1x * e2y - e2x * e1y;
  if (det == 0 || !finite(det)) return false;
  double f1x = t[2] - t[0], f1y = t[3] - t[1], f2x = t[4] - t[0], f2y = t[5] - t[1];
  // Solves for the 2x2 part that carries both drawing edges onto the texture edges. Edges (10, 0)
  // and (0, 10) onto (20, 0) and (0, 20) give det = 100, xx = yy = 2 and xy = yx = 0.
  double xx = (f1x * e2y - f2x * e1y) / det, xy = (f2x * e1x - f1x * e2x) / det;
  double yx = (f1y * e2y - f2y * e1y) / det, yy = (f2y * e1x - f1y * e2x) / det;
  // The offset makes the first drawing point land exactly on the first texture point.
  cairo_matrix_init(&out, xx, yx, xy, yy, t[0] - xx * p[0] - xy * p[1], t[1] - yx * p[0] - yy * p[1]);
  return true;
}

void drawTriangles(cairo_t* cr, const GraphicsLayer& layer, Surfaces& surfaces, double orientation) {
  const gfx::DrawTriangles& tri = *layer.triangles;
  size_t n = tri.vertices.size() / 2;
  // Without indices, each run of three vertices is a triangle; leftover vertices or indices are
  // ignored.
  size_t count = tri.indices.empty() ? n / 3 : tri.indices.size() / 3;
  const gfx::BeginBitmapFill* bitmapFill = layer.fill ? std::get_if<gfx::BeginBitmapFill>(layer.fill) : nullptr;
  cairo_surface_t* texture = bitmapFill && bitmapFill->bitmap ? surfaces.get(*bitmapFill->bitmap) : nullptr;
  // Four vertices with 12 values have three per vertex, of which the third is not used here; with
  // 8 values they have two.
  size_t uvStride = tri.uvtData.size() >= n * 3 && n > 0 ? 3 : 2;
  bool mapped = texture && tri.uvtData.size() >= n * uvStride && n > 0;
  // A bitmap fill with too few texture coordinates is not mapped per triangle but still goes
  // through setFill as an ordinary fill.
  if (!mapped && (!layer.fill || std::holds_alternative<gfx::BeginShaderFill>(*layer.fill))) return;

  cairo_save(cr);
  // Adjacent triangles meet without seams, as on the GPU.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (!mapped && !setFill(cr, layer.fill, surfaces)) {
    cairo_restore(cr);
    return;
  }
  for (size_t k = 0; k < count; ++k) {
    size_t idx[3];
    bool valid = true;
    for (int j = 0; j < 3; ++j) {
      int64_t i = tri.indices.empty() ? static_cast<int64_t>(k * 3 + j) : tri.indices[k * 3 + j];
      // One index out of range drops the whole triangle, while the others are still drawn.
      if (i < 0 || static_cast<size_t>(i) >= n) valid = false;
      idx[j] = valid ? static_cast<size_t>(i) : 0;
    }
    if (!valid) continue;
    double p[6];
    for (int j = 0; j < 3; ++j) {
      p[j * 2] = tri.vertices[idx[j] * 2];
      p[j * 2 + 1] = tri.vertices[idx[j] * 2 + 1];
    }
    // The sign tells the winding as it appears on screen: orientation is -1 under a mirroring
    // matrix, which flips it. Points (0, 0), (10, 0), (0, 10) give 100, which POSITIVE culls;
    // mirrored they give -100, which NEGATIVE culls.
    double cross = ((p[2] - p[0]) * (p[5] - p[1]) - (p[4] - p[0]) * (p[3] - p[1])) * orientation;
    if ((tri.culling == TriangleCulling::POSITIVE && cross > 0) ||
        (tri.culling == TriangleCulling::NEGATIVE && cross < 0))
      continue;
    cairo_new_path(cr);
    cairo_move_to(cr, p[0], p[1]);
    cairo_line_to(cr, p[2], p[3]);
    cairo_line_to(cr, p[4], p[5]);
    cairo_close_path(cr);
    if (mapped) {
      double w = cairo_image_surface_get_width(texture), h = cairo_image_surface_get_height(texture);
      double t[6];
      for (int j = 0; j < 3; ++j) {
        // Texture coordinates are fractions of the bitmap, so 0.5 on a width of 64 is pixel 32.
        t[j * 2] = tri.uvtData[idx[j] * uvStride] * w;
        t[j * 2 + 1] = tri.uvtData[idx[j] * uvStride + 1] * h;
      }
      cairo_matrix_t pm;
      if (!triangleMatrix(p, t, pm)) continue;
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
      cairo_pattern_set_matrix(pattern, &pm);
      cairo_pattern_set_extend(pattern, bitmapFill->repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern, bitmapFill->smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, pattern);
      cairo_pattern_destroy(pattern);
    }
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawQuads(cairo_t* cr, const GraphicsLayer& layer, Surfaces& surfaces) {
  if (!layer.fill || std::holds_alternative<gfx::BeginShaderFill>(*layer.fill)) return;
  const gfx::DrawQuads& q = *layer.quads;
  const gfx::BeginBitmapFill* bitmapFill = std::get_if<gfx::BeginBitmapFill>(layer.fill);
  cairo_surface_t* texture = bitmapFill && bitmapFill->bitmap ? surfaces.get(*bitmapFill->bitmap) : nullptr;
  if (bitmapFill && !texture) return;
  size_t rectCount = q.rects.size() / 4;
  size_t quads = q.indices.empty() ? rectCount : q.indices.size();
  // Six values per quad are a full matrix, otherwise two per quad are an offset, otherwise quads
  // stay at the origin. Three quads with 18 values use matrices; with 6 values they are only
  // moved.
  bool full = !q.transforms.empty() && q.transforms.size() >= quads * 6;
  bool translateOnly = !full && !q.transforms.empty() && q.transforms.size() >= quads * 2;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (size_t i = 0; i < quads; ++i) {
    int64_t r = q.indices.empty() ? static_cast<int64_t>(i) : q.indices[i];
    if (r < 0 || static_cast<size_t>(r) >= rectCount) continue;
    // The index picks the rectangle, but transforms follow the quad's own position, so one
    // rectangle can be drawn in several places.
    const double* rect = &q.rects[static_cast<size_t>(r) * 4];
    cairo_matrix_t m;
    if (full) {
      const double* t = &q.transforms[i * 6];
      cairo_matrix_init(&m, t[0], t[1], t[2], t[3], t[4], t[5]);
    } else if (translateOnly) {
      cairo_matrix_init_translate(&m, q.transforms[i * 2], q.transforms[i * 2 + 1]);
    } else {
      cairo_matrix_init_identity(&m);
    }
    double det = m.xx * m.yy - m.yx * m.xy;
    // A matrix that cannot be inverted would put the context into an error state and stop all
    // later drawing, so the quad is skipped.
    if (det == 0 || !finite(det) || !finite(m.x0) || !finite(m.y0)) continue;
    // Saved for each quad, so that transforms do not pile up.
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_rectangle(cr, 0, 0, rect[2], rect[3]);
    if (texture) {
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
      cairo_matrix_t pm;
      // The quad is drawn from its own (0, 0), so the rectangle's corner becomes the offset into
      // the bitmap: for a rectangle at (32, 0), local (0, 0) samples pixel (32, 0).
      cairo_matrix_init_translate(&pm, rect[0], rect[1]);
      cairo_pattern_set_matrix(pattern, &pm);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern, bitmapFill->smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, pattern);
      cairo_pattern_destroy(pattern);
    } else if (!setFill(cr, layer.fill, surfaces)) {
      cairo_restore(cr);
      continue;
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace

IntRect CairoRasterizer::deviceBounds(const Graphics& graphics, const geom::Matrix& m) {
  double x0, y0, x1, y1;
  if (!graphics.localBounds(x0, y0, x1, y1)) return {};
  // All four corners are mapped, because under rotation or skew any of them can be the outermost.
  double xs[4] = {mapX(m, x0, y0), mapX(m, x1, y0), mapX(m, x0, y1), mapX(m, x1, y1)};
  double ys[4] = {mapY(m, x0, y0), mapY(m, x1, y0), mapY(m, x0, y1), mapY(m, x1, y1)};
  double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  // The scale counts as at least 1, since hairlines and unscaled strokes do not shrink with the
  // drawing. An extent of 5 pads by 7 at scale 0.5 and by 17 at scale 3.
  double pad = graphics.get_strokeExtent() * std::max(scale, 1.0) + 2;
  return {pixelFloor(*std::min_element(xs, xs + 4) - pad), pixelFloor(*std::min_element(ys, ys + 4) - pad),
          pixelCeil(*std::max_element(xs, xs + 4) + pad), pixelCeil(*std::max_element(ys, ys + 4) + pad)};
}

void CairoRasterizer::render(const Graphics& graphics, const geom::Matrix& m, const IntRect& region,
                             std::vector<uint32_t>& out) {
  int32_t w = region.width(), h = region.height();
  // An empty region or a buffer too small for it leaves the output untouched, as does a matrix
  // that cannot be inverted.
  if (w <= 0 || h <= 0 || out.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !finite(det) || !finite(m.tx) || !finite(m.ty)) return;

  // Cairo draws straight into the caller's pixels without clearing them, so what they already hold
  // is the background.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.data()),
                                                                 CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_matrix_t base;
  // With the region starting at x = 100, a drawing offset of 110 becomes 10 in the buffer.
  cairo_matrix_init(&base, m.a, m.b, m.c, m.d, m.tx - region.x0, m.ty - region.y0);
  cairo_set_matrix(cr, &base);

  Surfaces surfaces;
  std::vector<GraphicsLayer> layers = GraphicsReplay::build(graphics.get_commands());
  for (const GraphicsLayer& layer : layers) {
    cairo_set_operator(cr, operatorFor(layer.blendMode));
    switch (layer.kind) {
      case GraphicsLayer::PATH:
        // The fill goes first so that the strokes lie on top of it; strokes are drawn even when
        // there is no usable fill.
        if (layer.fill && !layer.fillPath.empty() && setFill(cr, layer.fill, surfaces)) {
          emit(cr, layer.fillPath);
          cairo_set_fill_rule(cr, layer.winding == GraphicsPathWinding::NON_ZERO ? CAIRO_FILL_RULE_WINDING
                                                                                 : CAIRO_FILL_RULE_EVEN_ODD);
          cairo_fill(cr);
        }
        for (const StrokeRun& run : layer.strokes) stroke(cr, run);
        break;
      case GraphicsLayer::TRIANGLES: drawTriangles(cr, layer, surfaces, det < 0 ? -1.0 : 1.0); break;
      case GraphicsLayer::QUADS: drawQuads(cr, layer, surfaces); break;
    }
  }
  cairo_destroy(cr);
  // Flushing completes any pending drawing into the buffer before the caller reads it.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace platform::display
