// Menu pictures: backgrounds, main-menu items, the check box, story-menu
// pieces, credits and mod icons, achievements, the title's logo and prompt,
// and the chart editor's markers.

#include <cctype>
#include <cmath>

#include "Art.h"
#include "Atlas.h"
#include "Job.h"
#include "Output.h"
#include "Palette.h"

namespace contentgen {

namespace {

using palette::kInk;
using palette::kWhite;

// Backgrounds are a little larger than the screen so the menus' scaling
// and scrolling never show an edge.
const int kBgWidth = 1300, kBgHeight = 740;

Canvas background(const Rgba& top, const Rgba& bottom, const Rgba& rings, unsigned seed) {
  Canvas c(kBgWidth, kBgHeight);
  gradient(c, top, bottom);
  ringPattern(c, rings, seed);
  return c;
}

void backgrounds(Output& out) {
  writeImage(out, "menuBG", background(Rgba::hex(0xF6C453), Rgba::hex(0xE98A3B), Rgba::hex(0xFFFFFF, 0.18), 1));
  // Light grey, so the screens' tints show through.
  writeImage(out, "menuDesat", background(Rgba::hex(0xE4E4E4), Rgba::hex(0xC8C8C8), Rgba::hex(0xFFFFFF, 0.3), 2));
  writeImage(out, "menuBGBlue", background(Rgba::hex(0x5BA7E8), Rgba::hex(0x3A5FC2), Rgba::hex(0xFFFFFF, 0.18), 3));
  // A mostly transparent overlay: a frame of dots along the edges.
  Canvas thing(1280, 720);
  for (int i = 0; i < 64; ++i) {
    double x = i * 20.0 + 10;
    for (double y : {12.0, 708.0}) {
      thing.ellipse(x, y, 4, 4);
      thing.fill(kWhite.withAlpha(0.5));
    }
  }
  writeImage(out, "menuThing", thing);
}

// The main menu's rows are 140 apart and the last starts 132 above the
// bottom, where the version lines begin 44 above it: a plaque of 84 keeps
// every row whole and clear of them.
Canvas plaque(const std::string& text, bool selected, double t) {
  Canvas c(560, 84);
  double grow = selected ? 1.0 + 0.04 * std::sin(t * 2 * M_PI) : 1.0;
  cairo_translate(c.cr(), 280, 42);
  cairo_scale(c.cr(), grow, grow);
  c.roundedRect(-250, -35, 500, 70, 24);
  c.fillStroke(selected ? kWhite : Rgba::hex(0xF2B53A), kInk, 6);
  cairo_identity_matrix(c.cr());
  c.text(text, 280, 42, 50, FontFace::SansBold, selected ? Rgba::hex(0xE98A3B) : kWhite, kInk, selected ? 0 : 4);
  return c;
}

void mainMenuItem(Output& out, const std::string& id, const std::string& label) {
  Atlas atlas("images/mainmenu/menu_" + id);
  std::vector<Canvas> basic, white;
  for (int f = 0; f < 3; ++f) basic.push_back(plaque(label, false, f / 3.0));
  for (int f = 0; f < 3; ++f) white.push_back(plaque(label, true, f / 3.0));
  atlas.addAnimation(id + " basic", std::move(basic));
  atlas.addAnimation(id + " white", std::move(white));
  atlas.writeSparrow(out);
}

// The check box is drawn at 0.9 of its frame, scaled about the frame's
// centre, and moved by a fixed drawing offset per animation; it stands at
// 130 left of and 30 below its option's line. Each animation's frames draw
// the box where its offset puts it on the same spot: beside the line, over
// the band of a plain sprite-font line (whose glyphs stand on a line 110
// below its top), clear of the rows above and below.
const double kCheckScale = 0.9;
const int kCheckFrameWidth = 180, kCheckFrameHeight = 120;
const double kCheckBoxLeft = 66, kCheckBoxTop = 26;  // the drawn box's ink, from the sprite's place
const double kCheckBoxSize = 52;                     // drawn, outline included
struct CheckOffset {
  double x, y;
};
const CheckOffset kUnchecked{0, 2}, kUnchecking{25, 28}, kChecking{34, 25}, kChecked{3, 12};

// t in [0, 1]: 0 an empty box, 1 fully ticked; in a frame drawn with the
// given drawing offset.
Canvas checkboxFrame(double t, const CheckOffset& offset) {
  Canvas c(kCheckFrameWidth, kCheckFrameHeight);
  const double line = 5;
  // Frame point p lands at place - offset + (1 - scale) * centre + scale * p.
  auto frameX = [&](double drawn) {
    return (drawn + offset.x - (1 - kCheckScale) * kCheckFrameWidth / 2) / kCheckScale;
  };
  auto frameY = [&](double drawn) {
    return (drawn + offset.y - (1 - kCheckScale) * kCheckFrameHeight / 2) / kCheckScale;
  };
  const double size = kCheckBoxSize / kCheckScale - line;  // the outline's middle
  const double x = frameX(kCheckBoxLeft) + line / 2, y = frameY(kCheckBoxTop) + line / 2;
  c.roundedRect(x, y, size, size, size * 0.18);
  c.fillStroke(kWhite, kInk, line);
  if (t > 0) {
    cairo_t* cr = c.cr();
    const double u = size / 120;  // the tick as drawn in a box of 120
    cairo_set_line_width(cr, 18 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.source(Rgba::hex(0x3FCB5A));
    double first = std::min(1.0, t * 2), second = std::max(0.0, t * 2 - 1);
    cairo_move_to(cr, x + 23 * u, y + 63 * u);
    cairo_line_to(cr, x + (23 + 26 * first) * u, y + (63 + 26 * first) * u);
    if (second > 0) cairo_line_to(cr, x + (49 + 50 * second) * u, y + (89 - 70 * second) * u);
    cairo_stroke(cr);
  }
  return c;
}

void checkbox(Output& out) {
  Atlas atlas("images/checkboxanim");
  std::vector<Canvas> off, on, ticking, unticking;
  off.push_back(checkboxFrame(0, kUnchecked));
  on.push_back(checkboxFrame(1, kChecked));
  for (int f = 1; f <= 6; ++f) ticking.push_back(checkboxFrame(f / 6.0, kChecking));
  for (int f = 5; f >= 0; --f) unticking.push_back(checkboxFrame(f / 6.0, kUnchecking));
  atlas.addAnimation("checkbox0", std::move(off));
  atlas.addAnimation("checkbox anim0", std::move(ticking));
  atlas.addAnimation("checkbox anim reverse", std::move(unticking));
  atlas.addAnimation("checkbox finish", std::move(on));
  atlas.writeSparrow(out);
}

Canvas arrowButton(bool left, bool pushed) {
  Canvas c(70, 90);
  double s = pushed ? 0.85 : 1.0;
  cairo_translate(c.cr(), 35, 45);
  cairo_scale(c.cr(), left ? -s : s, s);
  c.polygon({-25, -38, 28, 0, -25, 38});
  c.fillStroke(pushed ? kWhite : Rgba::hex(0xF2B53A), kInk, 6);
  return c;
}

void storyMenu(Output& out) {
  Atlas atlas("images/campaign_menu_UI_assets");
  std::vector<Canvas> lock;
  Canvas l(90, 110);
  l.roundedRect(15, 45, 60, 55, 10);
  l.fillStroke(Rgba::hex(0x8C879A), kInk, 6);
  cairo_set_line_width(l.cr(), 10);
  l.source(kInk);
  cairo_arc(l.cr(), 45, 45, 20, M_PI, 2 * M_PI);
  cairo_stroke(l.cr());
  lock.push_back(std::move(l));
  atlas.addAnimation("lock", std::move(lock));
  for (bool left : {true, false}) {
    std::vector<Canvas> idle, push;
    idle.push_back(arrowButton(left, false));
    push.push_back(arrowButton(left, true));
    atlas.addAnimation(std::string("arrow ") + (left ? "left" : "right"), std::move(idle));
    atlas.addAnimation(std::string("arrow push ") + (left ? "left" : "right"), std::move(push));
  }
  atlas.writeSparrow(out);

  Canvas band(1280, 400);
  gradient(band, Rgba::hex(0x2B2447), Rgba::hex(0x463A6B));
  cairo_rectangle(band.cr(), 0, 300, 1280, 100);
  band.fill(Rgba::hex(0x6B4A36));
  ringPattern(band, Rgba::hex(0xF2D27A, 0.25), 11);
  writeImage(out, "menubackgrounds/menu_stage", band);

  const std::pair<const char*, uint32_t> levels[] = {{"easy", 0x8FE36B}, {"normal", 0xF2B53A}, {"hard", 0xE5484D}};
  for (auto [word, colour] : levels) {
    std::string upper = word;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    writeImage(out, std::string("menudifficulties/") + word, wordArt(upper, 64, Rgba::hex(colour), 6));
  }
  writeImage(out, "Menu_Tracks", wordArt("SONGS", 44, Rgba::hex(0xE98A3B), 4));
  writeImage(out, "storymenu/tutorial", wordArt("FIRST STEPS", 72, kWhite, 6));
  writeImage(out, "storymenu/week1", wordArt("LANTERN NIGHT", 72, kWhite, 6));
}

Canvas badge(const std::string& letters, const Rgba& colour) {
  Canvas c(150, 150);
  c.ellipse(75, 75, 66, 66);
  c.fillStroke(colour, kInk, 7);
  c.text(letters, 75, 78, 56, FontFace::SansBold, kWhite, kInk, 4);
  return c;
}

void menuIcons(Output& out) {
  writeImage(out, "credits/team", badge("T", Rgba::hex(0x3A9BEF)));
  writeImage(out, "credits/contributor", badge("C", Rgba::hex(0x3FCB5A)));
  writeImage(out, "unknownMod", badge("?", Rgba::hex(0x8C879A)));
}

// One cell per built-in achievement, in the table's order.
void achievements(Output& out) {
  Canvas grid(600, 600);
  for (int i = 0; i < 16; ++i) {
    double x = (i % 4) * 150.0, y = (i / 4) * 150.0;
    Rgba colour = palette::kLanes[i % 4].mix(palette::kGold, (i / 4) * 0.2);
    cairo_save(grid.cr());
    cairo_translate(grid.cr(), x, y);
    std::vector<double> star;
    int points = 5 + i % 3;
    for (int p = 0; p < points * 2; ++p) {
      double r = p % 2 ? 30 : 62, a = p * M_PI / points - M_PI / 2;
      star.push_back(75 + std::cos(a) * r);
      star.push_back(75 + std::sin(a) * r);
    }
    grid.polygon(star);
    grid.fillStroke(colour, kInk, 6);
    grid.text(std::to_string(i + 1), 75, 80, 34, FontFace::SansBold, kWhite, kInk, 3);
    cairo_restore(grid.cr());
  }
  writeImage(out, "achievementgrid", grid);
  Canvas locked(150, 150);
  locked.ellipse(75, 75, 62, 62);
  locked.fillStroke(Rgba::hex(0x4A4458), kInk, 6);
  locked.text("?", 75, 78, 80, FontFace::SansBold, Rgba::hex(0x8C879A), kInk, 4);
  writeImage(out, "lockedachievement", locked);
}

void titleLogo(Output& out) {
  Atlas atlas("images/logoBumpin");
  std::vector<Canvas> frames;
  for (int f = 0; f < 8; ++f) {
    Canvas c(720, 420);
    double s = 1.0 + 0.06 * std::exp(-f * 0.6);
    cairo_translate(c.cr(), 360, 210);
    cairo_scale(c.cr(), s, s);
    c.ellipse(0, 0, 320, 170);
    c.fillStroke(Rgba::hex(0x5B3A8C), kInk, 10);
    c.ellipse(0, 0, 290, 145);
    c.fill(palette::kPaper);
    cairo_identity_matrix(c.cr());
    c.text("DRUMVALE", 360, 180, 110, FontFace::SansBold, Rgba::hex(0xF2B53A), kInk, 8);
    c.text("VELTRUM ENGINE", 360, 275, 44, FontFace::SansBold, kWhite, kInk, 5);
    frames.push_back(std::move(c));
  }
  atlas.addAnimation("logo bumpin", std::move(frames));
  atlas.writeSparrow(out);
}

void titlePrompt(Output& out) {
  Atlas atlas("images/titleEnter");
  std::vector<Canvas> idle, pressed;
  for (int f = 0; f < 6; ++f) {
    Canvas c(900, 110);
    double glow = 0.6 + 0.4 * std::sin(f * M_PI / 3);
    c.text("PRESS ENTER TO PLAY", 450, 55, 64, FontFace::SansBold, Rgba::hex(0x7FE0FF).mix(kWhite, glow * 0.5), kInk,
           5);
    idle.push_back(std::move(c));
  }
  for (int f = 0; f < 2; ++f) {
    Canvas c(900, 110);
    c.text("PRESS ENTER TO PLAY", 450, 55, 64, FontFace::SansBold, f ? kWhite : palette::kGold, kInk, 5);
    pressed.push_back(std::move(c));
  }
  atlas.addAnimation("Press Enter to Begin", std::move(idle));
  atlas.addAnimation("ENTER PRESSED", std::move(pressed));
  atlas.writeSparrow(out);

  // The engine's own mark, shown during the intro.
  Canvas mark(400, 400);
  mark.ellipse(200, 200, 170, 170);
  mark.fillStroke(Rgba::hex(0x2B2447), kInk, 10);
  for (int lane = 0; lane < 4; ++lane) {
    mark.ellipse(110 + lane * 60, 200, 26, 26);
    mark.fillStroke(palette::kLanes[lane], kInk, 5);
  }
  mark.text("VELTRUM", 200, 290, 44, FontFace::SansBold, kWhite, kInk, 4);
  writeImage(out, "partnerLogo", mark);
}

void chartMarkers(Output& out) {
  Canvas marker(40, 40);
  marker.polygon({20, 3, 37, 20, 20, 37, 3, 20});
  marker.fillStroke(palette::kGold, kInk, 3);
  writeImage(out, "eventArrow", marker);
  // One frame per snap size, in the editor's order.
  Atlas atlas("images/chart_quant");
  std::vector<Canvas> frames;
  const uint32_t colours[5] = {0xE5484D, 0x3A9BEF, 0x9B4FD0, 0x3FCB5A, 0xF2B53A};
  for (int q = 0; q < 5; ++q) {
    Canvas c(40, 40);
    c.polygon({4, 4, 36, 20, 4, 36});
    c.fillStroke(Rgba::hex(colours[q]), kInk, 3);
    frames.push_back(std::move(c));
  }
  atlas.addAnimation("chart_quant", std::move(frames));
  atlas.writeSparrow(out);
}

}  // namespace

void addMenuJobs(JobList& jobs) {
  jobs.push_back({"images/menuBG", backgrounds});
  const std::pair<const char*, const char*> items[] = {{"story_mode", "STORY"}, {"freeplay", "FREE PLAY"},
                                                       {"mods", "MODS"},        {"credits", "CREDITS"},
                                                       {"donate", "SUPPORT"},   {"options", "OPTIONS"}};
  for (auto [id, label] : items)
    jobs.push_back({std::string("images/mainmenu/menu_") + id,
                    [id = std::string(id), label = std::string(label)](Output& out) { mainMenuItem(out, id, label); }});
  jobs.push_back({"images/checkboxanim", checkbox});
  jobs.push_back({"images/campaign_menu_UI_assets", storyMenu});
  jobs.push_back({"images/credits", menuIcons});
  jobs.push_back({"images/achievementgrid", achievements});
  jobs.push_back({"images/logoBumpin", titleLogo});
  jobs.push_back({"images/titleEnter", titlePrompt});
  jobs.push_back({"images/chart_quant", chartMarkers});
}

}  // namespace contentgen
