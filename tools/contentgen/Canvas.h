#pragma once
// A Cairo image surface to draw one picture or frame on, and the helpers the
// drawings share: colours, simple shapes and lettering.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  static Rgba hex(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  Rgba mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

enum class FontFace { MonoBold, SansBold };

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  int get_width() const { return _width; }
  int get_height() const { return _height; }

  // 0xAARRGGBB, not premultiplied, row by row.
  std::vector<uint32_t> pixels() const;
  std::vector<uint8_t> png() const;

  // Shapes in the current transform.
  void fill(const Rgba& colour);
  void source(const Rgba& colour);
  void roundedRect(double x, double y, double w, double h, double radius);
  void ellipse(double cx, double cy, double rx, double ry);
  void polygon(const std::vector<double>& xy);
  // Fills the current path and strokes it with an outline.
  void fillStroke(const Rgba& fillColour, const Rgba& lineColour, double lineWidth);

  // Text centred on (cx, cy) in the given face and size, filled and outlined
  // when outline > 0.
  void text(const std::string& text, double cx, double cy, double size, FontFace face, const Rgba& fillColour,
            const Rgba& outlineColour = {0, 0, 0, 0}, double outline = 0);
  // The same with the baseline at y and the ink centred on cx.
  void textOnBaseline(const std::string& text, double cx, double baseline, double size, FontFace face,
                      const Rgba& fillColour, const Rgba& outlineColour = {0, 0, 0, 0}, double outline = 0);
  // The ink extents of a text: width and height.
  std::pair<double, double> textSize(const std::string& text, double size, FontFace face) const;

 private:
  cairo_surface_t* _surface = nullptr;
  cairo_t* _cr = nullptr;
  int _width = 0;
  int _height = 0;
};

// Encodes straight ARGB pixels with the platform's PNG writer.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace contentgen
