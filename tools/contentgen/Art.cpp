/*
 * Writes finished canvases out as PNG files and supplies drawn pieces: outlined lettering, a
 * vertical gradient, scattered rings and character heads. The lettering comes back on a new canvas
 * sized to fit, while the other pieces paint onto the caller's canvas, over what is already there.
 * Those paint in call order, so a background has to come before what stands on it.
 */
#include "Art.h"

#include <cmath>

#include "Output.h"
#include "Palette.h"
#include "Random.h"

namespace contentgen {

using palette::kInk;

void writeImage(Output& out, const std::string& key, const Canvas& canvas) {
  out.write("images/" + key + ".png", canvas.png());
}

Canvas wordArt(const std::string& text, double size, const Rgba& fillColour, double outline, FontFace face) {
  // Measuring needs a canvas before the final size is known, so a 1 x 1 one serves. With an
  // outline of 5 the margin is 13, and a text 100.2 wide gets 101 + 26 = 127 pixels.
  auto [w, h] = Canvas(1, 1).textSize(text, size, face);
  int margin = static_cast<int>(outline) + 8;
  Canvas c(static_cast<int>(std::ceil(w)) + margin * 2, static_cast<int>(std::ceil(h)) + margin * 2);
  c.text(text, c.get_width() / 2.0, c.get_height() / 2.0, size, face, fillColour, kInk, outline);
  return c;
}

void gradient(Canvas& c, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.get_height());
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(c.cr(), 0, 0, c.get_width(), c.get_height());
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(p);
}

void ringPattern(Canvas& c, const Rgba& colour, unsigned seed) {
  Random rng(seed);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 40; ++i) {
    // The order of draws is part of the picture: one more or one fewer changes every later ring
    // for the same seed.
    double x = rng.uniform(0, c.get_width()), y = rng.uniform(0, c.get_height());
    double r = rng.uniform(20, 120);
    c.ellipse(x, y, r, r);
    c.source(colour);
    cairo_set_line_width(cr, rng.uniform(3, 10));
    cairo_stroke(cr);
  }
}

// The head's centre lies 75 right of and 80 below (x, y). Crest and hat rise to cy - 78, only 2
// below y. An unknown name gets a grey, bare head, and a mood other than Losing gets the smile.
void headIcon(Canvas& c, double x, double y, const std::string& who, Mood mood) {
  cairo_t* cr = c.cr();
  double cx = x + 75, cy = y + 80;
  bool sad = mood == Mood::Losing;
  Rgba skin = palette::kSkin, hair = Rgba::hex(0x2E6FD8);
  if (who == "dad") skin = Rgba::hex(0xC9A3E6), hair = Rgba::hex(0x4B2A6E);
  if (who == "gf") skin = Rgba::hex(0xF1C6A6), hair = Rgba::hex(0xD8433E);
  if (who != "bf" && who != "dad" && who != "gf") skin = Rgba::hex(0xCFCFD6), hair = Rgba::hex(0x77778A);
  // Hair behind the head.
  if (who == "gf") {
    // Drawn before the head, which covers the middle and leaves 12 pixels of hair at each side.
    c.ellipse(cx, cy - 5, 62, 60);
    c.fillStroke(hair, kInk, 5);
  }
  c.ellipse(cx, cy, 50, 54);
  c.fillStroke(skin, kInk, 5);
  if (who == "bf") {  // a spiky crest
    c.polygon({cx - 50, cy - 20, cx - 40, cy - 70, cx - 15, cy - 45, cx, cy - 78, cx + 15, cy - 45, cx + 42, cy - 68,
               cx + 50, cy - 18, cx, cy - 40});
    c.fillStroke(hair, kInk, 4);
  } else if (who == "dad") {  // a tall hat
    c.roundedRect(cx - 44, cy - 78, 88, 34, 8);
    c.fillStroke(hair, kInk, 4);
  } else if (who == "gf") {
    c.ellipse(cx, cy - 50, 44, 16);
    c.fillStroke(hair, kInk, 4);
  }
  // Eyes and mouth.
  double eyeY = cy - 4;
  for (int side : {-1, 1}) {
    c.ellipse(cx + side * 18, eyeY, 7, sad ? 4 : 9);
    c.fill(kInk);
  }
  cairo_set_line_width(cr, 5);
  c.source(kInk);
  // Cairo's y axis points down, so the smile runs through the bottom of its circle (cy + 36) and
  // the negative arc through the top (cy + 22), a frown.
  if (sad)
    cairo_arc_negative(cr, cx, cy + 38, 16, -0.3, -M_PI + 0.3);
  else
    cairo_arc(cr, cx, cy + 18, 18, 0.3, M_PI - 0.3);
  cairo_stroke(cr);
  if (sad) {  // a drop of sweat
    c.ellipse(cx + 40, cy - 30, 6, 10);
    c.fillStroke(Rgba::hex(0x8FD3FF), kInk, 2);
  }
}

}  // namespace contentgen
