/*
 * Draws a singer from a name and a Pose, back to front, so that later parts cover the joints of
 * earlier ones. Nested cairo transforms carry the pose: the whole figure turns about its feet, the
 * upper body about the hips, and the head rides on the upper body. The finished figure is
 * composited once with the pose's alpha.
 */
#include "Figure.h"

#include <cmath>

#include "Art.h"
#include "Palette.h"

namespace contentgen {

namespace {

using palette::kInk;

struct Colours {
  Rgba body, legs, accent;
};

// A name other than "dad" or "gf" gets the last set of colours.
Colours coloursOf(const std::string& who) {
  if (who == "dad") return {Rgba::hex(0x5B3A8C), Rgba::hex(0x2B2447), Rgba::hex(0xF2B53A)};
  if (who == "gf") return {Rgba::hex(0xD8433E), Rgba::hex(0x3B3550), Rgba::hex(0xF4EEDC)};
  return {Rgba::hex(0x2FB39B), Rgba::hex(0x2E4A8C), Rgba::hex(0xF4EEDC)};
}

Rgba bruised(const Rgba& c, double tint) { return c.mix(Rgba::hex(0x5A3C8A), tint * 0.6); }

// One path is stroked twice: ink at width + 8, then the colour at width, which leaves a 4-unit
// outline on each side. The preserve call keeps the path for the second stroke.
void limb(Canvas& c, double x0, double y0, double x1, double y1, double width, const Rgba& colour) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  c.source(kInk);
  cairo_set_line_width(cr, width + 8);
  cairo_stroke_preserve(cr);
  c.source(colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The skin is drawn last so that it hides the shell's straight top edge.
void drum(Canvas& c, double cx, double cy, double rx, double ry, const Rgba& shell) {
  cairo_rectangle(c.cr(), cx - rx, cy - ry * 0.2, rx * 2, ry * 1.6);
  c.fillStroke(shell, kInk, 5);
  c.ellipse(cx, cy + ry * 1.4, rx, ry * 0.35);
  c.fillStroke(shell.mix(kInk, 0.3), kInk, 5);
  c.ellipse(cx, cy - ry * 0.2, rx, ry * 0.35);
  c.fillStroke(palette::kPaper, kInk, 5);
}

}  // namespace

void drawFigure(Canvas& c, const std::string& who, const Pose& pose, double x, double y, double scale) {
  cairo_t* cr = c.cr();
  Colours colours = coloursOf(who);
  Rgba body = bruised(colours.body, pose.tint), legs = bruised(colours.legs, pose.tint);
  // Without the group, a half-transparent figure would show its overlapping limbs and outlines
  // through one another.
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_rotate(cr, pose.fall);

  bool seated = who == "gf";
  if (seated) drum(c, 0, -90, 95, 60, Rgba::hex(0x7A69A8));
  if (who == "dad") drum(c, 105, -120, 55, 60, Rgba::hex(0x8C2F4A));
  double hipY = seated ? -150 : -120;
  // Legs: seated legs hang over the drum's front.
  for (int side : {-1, 1}) {
    double footX = side * (pose.legSpread + (seated ? 20 : 0));
    limb(c, side * 18, hipY, footX, seated ? -20 : -8, 26, legs);
    c.ellipse(footX + side * 6, seated ? -14 : -4, 20, 10);
    c.fillStroke(kInk.mix(body, 0.2), kInk, 3);
  }
  // Upper body leans and bobs about the hips.
  cairo_save(cr);
  // Moving the origin to the hips first makes the lean pivot there; the legs, already drawn, stay
  // put.
  cairo_translate(cr, 0, hipY + pose.bob);
  cairo_rotate(cr, pose.lean);
  double shoulderY = -110;
  for (int side : {-1, 1}) {
    double raise = side < 0 ? pose.armLeft : pose.armRight;
    // The hand circles the shoulder at radius 95. A raise of 0 puts it straight below, at (side *
    // 40, -5); a quarter turn puts it level, at (side * 135, -100).
    double hx = side * (40 + std::sin(raise) * 95);
    double hy = shoulderY + 10 + std::cos(raise) * 95;
    limb(c, side * 40, shoulderY + 10, hx, hy, 22, body);
    c.ellipse(hx, hy, 14, 14);
    c.fillStroke(palette::kSkin, kInk, 4);
    if (who == "bf") {  // drumsticks
      limb(c, hx, hy, hx + side * 30 * std::cos(raise), hy - 45, 6, colours.accent);
    }
  }
  c.roundedRect(-48, shoulderY - 10, 96, 120, 26);
  c.fillStroke(body, kInk, 5);
  cairo_rectangle(cr, -48, shoulderY + 62, 96, 14);
  c.fill(colours.accent.withAlpha(0.9));
  // Head: the icon's drawing, scaled into place.
  cairo_save(cr);
  cairo_translate(cr, 0, shoulderY - 62);
  cairo_scale(cr, 1.05, 1.05);
  headIcon(c, -75, -80, who, pose.losing ? Mood::Losing : Mood::Normal);
  // At 0 the face from headIcon stays as drawn; above 0 an open mouth covers it, from just over 6
  // to 20 in vertical radius.
  if (pose.mouth > 0) {
    c.ellipse(0, 22, 16, 6 + 14 * pose.mouth);
    c.fillStroke(Rgba::hex(0x7A2231), kInk, 4);
  }
  cairo_restore(cr);
  cairo_restore(cr);
  cairo_restore(cr);
  // The three saves made inside the group must be restored before it is popped, or cairo reports
  // an error.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, pose.alpha);
}

}  // namespace contentgen
