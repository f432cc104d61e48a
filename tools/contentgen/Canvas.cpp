/*
 * Wraps a Cairo image surface and its context, which live and move together. The shape methods
 * only add to the current path; fill and fillStroke paint that path and clear it, so a shape comes
 * first and its paint after. The text methods save and restore the context around their font,
 * colour and line settings. Reading the picture back turns Cairo's premultiplied pixels into
 * straight ones, the form the PNG encoder is given.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Fonts.h"
#include "GenError.h"
#include "platform/display/PngCodec.h"

namespace contentgen {

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
  if (width <= 0 || height <= 0) throw GenError("a canvas needs a positive size");
  _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) throw GenError("cannot create a Cairo surface");
  _cr = cairo_create(_surface);
  // Round joins keep thick outlines around letters free of spikes at sharp corners.
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

// A moved-from canvas holds null pointers and has nothing to release.
Canvas::~Canvas() {
  if (_cr) cairo_destroy(_cr);
  if (_surface) cairo_surface_destroy(_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : _surface(std::exchange(other._surface, nullptr)),
      _cr(std::exchange(other._cr, nullptr)),
      _width(other._width),
      _height(other._height) {}

// Swapping hands the old surface to the other canvas, whose destructor releases it.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
  std::swap(_surface, other._surface);
  std::swap(_cr, other._cr);
  std::swap(_width, other._width);
  std::swap(_height, other._height);
  return *this;
}

std::vector<uint32_t> Canvas::pixels() const {
  // Cairo may still hold pending drawing, which must reach the memory before it is read directly.
  cairo_surface_flush(_surface);
  const unsigned char* data = cairo_image_surface_get_data(_surface);
  int stride = cairo_image_surface_get_stride(_surface);
  std::vector<uint32_t> out(static_cast<size_t>(_width) * static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    // Rows are stepped by the stride in bytes, since Cairo may pad them beyond the width.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < _width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint32_t straight = 0;
      if (a == 255) {
        straight = p;
      } else if (a > 0) {
        // Divides the alpha back out, rounding to nearest: with a = 128, a stored 64 becomes (64 *
        // 255 + 64) / 128 = 128. The cap keeps a channel from spilling into the next one.
        auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        straight = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = straight;
    }
  }
  return out;
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint32_t>& pixels) {
  try {
    return platform::display::PngCodec::encode(width, height, pixels);
  } catch (const std::exception& e) {
    // Encoder failures are passed on as GenError, the type the rest of the drawing code throws.
    throw GenError(e.what());
  }
}

std::vector<uint8_t> Canvas::png() const { return encodePng(_width, _height, pixels()); }

void Canvas::source(const Rgba& c) { cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a); }

void Canvas::fill(const Rgba& colour) {
  source(colour);
  cairo_fill(_cr);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
  // The radius is held to half the shorter side, so the corners cannot overlap: a 40 by 10 box
  // asked for 8 gets 5 and has half-round ends.
  double r = std::min({radius, w / 2, h / 2});
  // Without a new sub-path, the first arc would be joined by a line to wherever the path last
  // ended.
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
  cairo_save(_cr);
  cairo_translate(_cr, cx, cy);
  // A scale of zero would put the context into a lasting error state, so a flat ellipse keeps a
  // tiny radius.
  cairo_scale(_cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(_cr);
  // The path survives the restore but the scale does not, so a later stroke has an even width all
  // round.
  cairo_restore(_cr);
}

void Canvas::polygon(const std::vector<double>& xy) {
  cairo_new_sub_path(_cr);
  // The values are x, y pairs, and an odd one at the end is ignored. The first line_to has no
  // current point and so acts as a move.
  for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(_cr, xy[i], xy[i + 1]);
  cairo_close_path(_cr);
}

void Canvas::fillStroke(const Rgba& fillColour, const Rgba& lineColour, double lineWidth) {
  source(fillColour);
  // The fill keeps the path for the stroke, which is centred on the edge and covers half its width
  // of the fill.
  cairo_fill_preserve(_cr);
  source(lineColour);
  cairo_set_line_width(_cr, lineWidth);
  cairo_stroke(_cr);
}

std::pair<double, double> Canvas::textSize(const std::string& text, double size, FontFace face) const {
  cairo_save(_cr);
  cairo_set_font_face(_cr, Fonts::instance().cairoFace(face));
  cairo_set_font_size(_cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, text.c_str(), &e);
  cairo_restore(_cr);
  // An outline is not counted; one of 6 reaches 6 px further on each side.
  return {e.width, e.height};
}

namespace {

void paintText(Canvas& c, const std::string& text, double x, double y, const Rgba& fill, const Rgba& outlineColour,
               double outline) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    c.source(outlineColour);
    // The stroke is centred on the letter edge and the fill then covers its inner half, so double
    // the width leaves the asked outline outside.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
  }
  c.source(fill);
  cairo_fill(cr);
}

}  // namespace

void Canvas::text(const std::string& text, double cx, double cy, double size, FontFace face, const Rgba& fillColour,
                  const Rgba& outlineColour, double outline) {
  cairo_save(_cr);
  cairo_set_font_face(_cr, Fonts::instance().cairoFace(face));
  cairo_set_font_size(_cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, text.c_str(), &e);
  // The bearings lead from the text origin to the ink. Ink 100 wide with a bearing of 4, centred
  // on 200, puts the origin at 146 and the ink from 150 to 250.
  paintText(*this, text, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing, fillColour, outlineColour, outline);
  cairo_restore(_cr);
}

void Canvas::textOnBaseline(const std::string& text, double cx, double baseline, double size, FontFace face,
                            const Rgba& fillColour, const Rgba& outlineColour, double outline) {
  cairo_save(_cr);
  cairo_set_font_face(_cr, Fonts::instance().cairoFace(face));
  cairo_set_font_size(_cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, text.c_str(), &e);
  // Only the horizontal extents are used, so words with and without descenders line up on the same
  // baseline.
  paintText(*this, text, cx - e.width / 2 - e.x_bearing, baseline, fillColour, outlineColour, outline);
  cairo_restore(_cr);
}

}  // namespace contentgen
