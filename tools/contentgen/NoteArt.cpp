// Notes, hold trails, receptors and hit splashes: round drum heads with a
// chevron pointing along the lane's direction.

#include <algorithm>
#include <cmath>

#include "Atlas.h"
#include "Canvas.h"
#include "Job.h"
#include "Palette.h"

namespace contentgen {

namespace {

using palette::kInk;
using palette::kWhite;

const int kNoteSize = 160;  // × 0.7 = 112, the lane width

// Direction angles: left, down, up, right (chevron drawn pointing left).
const double kAngles[4] = {0, -M_PI / 2, M_PI / 2, M_PI};

struct Look {
  bool hazard = false;
  Rgba laneColour(int lane) const { return hazard ? Rgba::hex(0x3A3340) : palette::kLanes[lane]; }
  Rgba rimColour(int lane) const { return hazard ? Rgba::hex(0xE5484D) : palette::kLanes[lane].mix(kInk, 0.55); }
};

void chevron(Canvas& c, double cx, double cy, double size, double angle, const Rgba& colour) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  c.polygon({-size * 0.55, 0, size * 0.15, -size * 0.5, size * 0.15, -size * 0.2, size * 0.55, -size * 0.2,
             size * 0.55, size * 0.2, size * 0.15, size * 0.2, size * 0.15, size * 0.5});
  c.fillStroke(colour, kInk, size * 0.08);
  cairo_restore(cr);
}

void spikes(Canvas& c, double cx, double cy, double radius, const Rgba& colour) {
  std::vector<double> points;
  for (int i = 0; i < 16; ++i) {
    double r = i % 2 ? radius * 0.82 : radius;
    double a = i * M_PI / 8;
    points.push_back(cx + std::cos(a) * r);
    points.push_back(cy + std::sin(a) * r);
  }
  c.polygon(points);
  c.fillStroke(colour, kInk, 4);
}

// A drum head: rim, skin and the chevron; `glow` adds a bright ring.
Canvas drumHead(const Look& look, int lane, double scale, const Rgba& skin, double glow) {
  Canvas c(kNoteSize, kNoteSize);
  double cx = kNoteSize / 2.0, cy = kNoteSize / 2.0, r = 66 * scale;
  if (glow > 0) {
    // Inside the frame even on the largest confirm frame.
    c.ellipse(cx, cy, r + 9 * glow, r + 9 * glow);
    c.fill(kWhite.withAlpha(0.35 * glow));
  }
  // The spikes' mitred tips reach past their points: the largest confirm
  // frame keeps them clear of its edges.
  if (look.hazard) spikes(c, cx, cy, std::min(r + 10, cx - 9), look.rimColour(lane));
  c.ellipse(cx, cy, r, r);
  c.fillStroke(look.rimColour(lane), kInk, 5);
  c.ellipse(cx, cy, r * 0.8, r * 0.8);
  c.fillStroke(skin, kInk, 3);
  if (look.hazard) {
    cairo_t* cr = c.cr();
    cairo_set_line_width(cr, 12);
    c.source(Rgba::hex(0xE5484D));
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
    cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
    cairo_stroke(cr);
  } else {
    chevron(c, cx, cy, r * 0.9, kAngles[lane], kWhite.mix(look.laneColour(lane), 0.15));
  }
  return c;
}

Canvas holdPiece(const Look& look, int lane, bool end) {
  const int w = 50, h = end ? 64 : 88;
  Canvas c(w, h);
  Rgba colour = look.laneColour(lane);
  if (end) {
    c.roundedRect(4, -20, w - 8, h + 20 - 4, (w - 8) / 2.0);
  } else {
    cairo_rectangle(c.cr(), 4, -4, w - 8, h + 8);
  }
  c.fillStroke(colour, kInk, 4);
  cairo_rectangle(c.cr(), w / 2.0 - 4, 0, 8, end ? h - 22 : h);
  c.fill(kWhite.withAlpha(0.35));
  return c;
}

// Where a splash's burst is centred in its frame. Song play puts a splash
// at its receptor's corner less 0.95 and 1 lane widths, then draws it 10
// pixels further up and left (its drawing offset); the receptor's centre
// is half a lane width into it. The frame is as large again past the
// centre, and its empty border is cut away when packed.
const double kLane = kNoteSize * 0.7;
const double kSplashCentreX = kLane * 0.95 + 10 + kLane / 2;  // 172.4
const double kSplashCentreY = kLane + 10 + kLane / 2;         // 178
const int kSplashWidth = static_cast<int>(std::ceil(2 * kSplashCentreX));
const int kSplashHeight = static_cast<int>(std::ceil(2 * kSplashCentreY));

Canvas splashFrame(const Look& look, int lane, int variant, int frame, int frames) {
  Canvas c(kSplashWidth, kSplashHeight);
  double t = (frame + 1.0) / frames;
  double cx = kSplashCentreX, cy = kSplashCentreY;
  Rgba colour = look.laneColour(lane).mix(kWhite, 0.25);
  double alpha = 1.0 - t * 0.8;
  cairo_t* cr = c.cr();
  if (variant == 1) {
    double r = 40 + 70 * t;
    c.ellipse(cx, cy, r, r);
    c.source(colour.withAlpha(alpha));
    cairo_set_line_width(cr, 18 * (1 - t) + 3);
    cairo_stroke(cr);
  }
  int rays = variant == 1 ? 6 : 8;
  for (int i = 0; i < rays; ++i) {
    double a = (i + (variant == 2 ? 0.5 : 0)) * 2 * M_PI / rays + lane * 0.2;
    double inner = 30 + 50 * t, outer = inner + 40 * (1 - t) + 10;
    c.polygon({cx + std::cos(a) * outer, cy + std::sin(a) * outer, cx + std::cos(a + 0.18) * inner,
               cy + std::sin(a + 0.18) * inner, cx + std::cos(a - 0.18) * inner, cy + std::sin(a - 0.18) * inner});
    c.fill(colour.withAlpha(alpha));
  }
  return c;
}

void noteSheet(Output& out, const std::string& key, const Look& look) {
  Atlas atlas("images/" + key);
  const std::string holdEnd[4] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  for (int lane = 0; lane < 4; ++lane) {
    const std::string& name = palette::kLaneColourNames[lane];
    const std::string& word = palette::kDirectionWords[lane];
    Rgba colour = look.laneColour(lane);
    std::vector<Canvas> note;
    note.push_back(drumHead(look, lane, 1.0, colour.mix(kWhite, 0.2), 0));
    atlas.addAnimation(name + "0", std::move(note));
    std::vector<Canvas> piece, end;
    piece.push_back(holdPiece(look, lane, false));
    end.push_back(holdPiece(look, lane, true));
    atlas.addAnimation(name + " hold piece", std::move(piece));
    atlas.addAnimation(holdEnd[lane], std::move(end));

    Look grey = look;
    std::vector<Canvas> rest;
    rest.push_back(drumHead(grey, lane, 1.0, Rgba::hex(0x8C879A), 0));
    atlas.addAnimation("arrow" + palette::kDirections[lane], std::move(rest));
    std::vector<Canvas> press, confirm;
    for (int f = 0; f < 4; ++f) press.push_back(drumHead(look, lane, 0.88 + 0.03 * f, colour.mix(kInk, 0.35), 0));
    for (int f = 0; f < 4; ++f)
      confirm.push_back(drumHead(look, lane, 1.02 - 0.02 * f, colour.mix(kWhite, 0.55), 1.0 - 0.2 * f));
    atlas.addAnimation(word + " press", std::move(press));
    atlas.addAnimation(word + " confirm", std::move(confirm));
  }
  atlas.writeSparrow(out);
}

void splashSheet(Output& out, const std::string& key, const Look& look) {
  Atlas atlas("images/" + key);
  atlas.trimTransparentBorders();
  const int frames = 5;
  for (int lane = 0; lane < 4; ++lane)
    for (int variant = 1; variant <= 2; ++variant) {
      std::vector<Canvas> anim;
      for (int f = 0; f < frames; ++f) anim.push_back(splashFrame(look, lane, variant, f, frames));
      atlas.addAnimation("note splash " + palette::kLaneColourNames[lane] + " " + std::to_string(variant),
                         std::move(anim));
    }
  atlas.writeSparrow(out);
}

}  // namespace

void addNoteJobs(JobList& jobs) {
  jobs.push_back({"images/NOTE_assets", [](Output& out) { noteSheet(out, "NOTE_assets", Look{false}); }});
  jobs.push_back({"images/HURTNOTE_assets", [](Output& out) { noteSheet(out, "HURTNOTE_assets", Look{true}); }});
  jobs.push_back({"images/noteSplashes", [](Output& out) { splashSheet(out, "noteSplashes", Look{false}); }});
  jobs.push_back({"images/HURTnoteSplashes", [](Output& out) { splashSheet(out, "HURTnoteSplashes", Look{true}); }});
}

}  // namespace contentgen
