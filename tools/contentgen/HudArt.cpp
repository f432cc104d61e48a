// Song play's own pictures: bars, judgement words, digits, the countdown,
// health icons and the props of the stage "stage".

#include <cmath>

#include "Art.h"
#include "Job.h"
#include "Output.h"
#include "Palette.h"
#include "Random.h"

namespace contentgen {

namespace {

using palette::kInk;
using palette::kWhite;

// The inner bar is the frame's size less 8, so the frame is a dark border
// around a hollow middle.
Canvas barFrame(int width, int height) {
  Canvas c(width, height);
  c.roundedRect(0, 0, width, height, 6);
  c.fill(kInk);
  c.roundedRect(4, 4, width - 8, height - 8, 3);
  c.fill(Rgba::hex(0x3B3550));
  return c;
}

// Each frame's inner panel is inset 4 on every side: the 600 by 24 health bar keeps a 592 by 16
// middle, the 400 by 22 time bar 392 by 14.
void bars(Output& out) {
  writeImage(out, "healthBar", barFrame(600, 24));
  writeImage(out, "timeBar", barFrame(400, 22));
}

void judgements(Output& out) {
  struct Word {
    const char* key;
    const char* text;
    uint32_t colour;
  };
  // The words the rest of the game names these by (the options' hit
  // windows, the rating names), so a judgement reads the same everywhere.
  const Word words[] = {{"sick", "SICK!", 0x7FE0FF},
                        {"good", "GOOD", 0x8FE36B},
                        {"bad", "BAD", 0xF2B53A},
                        {"shit", "SHIT", 0xB07A5A},
                        {"combo", "COMBO", 0xF4EEDC}};
  for (const Word& w : words) writeImage(out, w.key, wordArt(w.text, 96, Rgba::hex(w.colour), 8));
  // Every digit gets the same 90 by 120 canvas and the same anchor at its centre, so digits can be
  // swapped or set side by side without shifting.
  for (int d = 0; d <= 9; ++d) {
    Canvas c(90, 120);
    c.text(std::to_string(d), 45, 60, 110, FontFace::MonoBold, palette::kPaper, kInk, 7);
    writeImage(out, "num" + std::to_string(d), c);
  }
}

void countdown(Output& out) {
  writeImage(out, "ready", wordArt("READY?", 150, Rgba::hex(0xF2B53A), 10));
  writeImage(out, "set", wordArt("SET", 170, Rgba::hex(0x7FE0FF), 10));
  writeImage(out, "go", wordArt("GO!", 200, Rgba::hex(0x8FE36B), 12));
}

void hudIcons(Output& out) {
  // Each icon sheet is two 150-wide cells, the normal head on the left and the losing one on the
  // right, so both moods must stay within their own half.
  for (const char* who : {"bf", "dad", "gf", "face"}) {
    Canvas c(300, 150);
    headIcon(c, 0, 0, who, Mood::Normal);
    headIcon(c, 150, 0, who, Mood::Losing);
    out.write(std::string("images/icons/icon-") + who + ".png", c.png());
  }
}

void stageBack(Output& out) {
  Canvas c(2200, 1300);
  gradient(c, Rgba::hex(0x1C1838), Rgba::hex(0x463A6B));
  // The fixed seed gives the same lanterns on every run. Each lantern draws x, y, radius and then
  // opacity from the one sequence, so an added or reordered draw changes the lanterns after it
  // too.
  Random rng(7);
  for (int i = 0; i < 120; ++i) {  // distant lanterns
    double x = rng.uniform(0, 2200), y = rng.uniform(0, 800), r = rng.uniform(2, 6);
    c.ellipse(x, y, r, r);
    c.fill(Rgba::hex(0xF2D27A, rng.uniform(0.3, 0.9)));
  }
  for (int i = 0; i < 9; ++i) {  // hanging drum skins on the back wall
    // Odd skins hang 60 lower than even ones. The ninth is centred at 150 + 8 * 240 = 2070, so its
    // radius of 90 still fits the 2200 width.
    double x = 150 + i * 240, y = 560 + (i % 2) * 60;
    c.ellipse(x, y, 90, 90);
    c.fillStroke(Rgba::hex(0x5E4E8C), kInk, 6);
    c.ellipse(x, y, 70, 70);
    c.fill(Rgba::hex(0x7A69A8));
  }
  writeImage(out, "stageback", c);
}

void stageFront(Output& out) {
  Canvas c(2400, 600);
  c.polygon({120, 0, 2280, 0, 2400, 600, 0, 600});
  c.fill(Rgba::hex(0x6B4A36));
  cairo_t* cr = c.cr();
  c.source(Rgba::hex(0x4E3526));
  cairo_set_line_width(cr, 5);
  for (int i = 1; i < 8; ++i) {  // floor boards
    // The inset follows the floor's slanted sides, 120 in at the top and 0 at the bottom: the
    // board line at y = 300 runs from 60 to 2340.
    double y = i * 75.0, inset = 120.0 * (1 - y / 600.0);
    cairo_move_to(cr, inset, y);
    cairo_line_to(cr, 2400 - inset, y);
  }
  // The loop only gathers the seven lines into one path; this single stroke paints them with the
  // colour and width set before it.
  cairo_stroke(cr);
  writeImage(out, "stagefront", c);
}

void stageLight(Output& out) {
  Canvas c(300, 520);
  c.polygon({110, 0, 190, 0, 300, 520, 0, 520});
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 520);
  // Both stops share one colour and differ only in opacity, 0.7 at the lamp and 0 at the floor, so
  // the beam fades without changing hue.
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.75, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.75, 0.0);
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(p);
  c.roundedRect(100, 0, 100, 40, 10);
  c.fillStroke(Rgba::hex(0x3A3340), kInk, 4);
  writeImage(out, "stage_light", c);
}

void stageCurtains(Output& out) {
  Canvas c(2400, 1300);
  Rgba cloth = Rgba::hex(0x7C2748);
  for (int side : {0, 1}) {
    // The right side mirrors the left: it starts at 2400 and steps inwards with a negative
    // direction.
    double x0 = side ? 2400 : 0, dir = side ? -1 : 1;
    for (int fold = 0; fold < 4; ++fold) {
      double a = x0 + dir * fold * 90, b = x0 + dir * (fold + 1) * 90;
      // A fold's inner edge is pulled back 30 more per fold at the bottom. On the left, fold 1
      // narrows from 90..180 to 90..150, and fold 3 from 270..360 to a point at 270.
      c.polygon({a, 0, b, 0, b - dir * 30 * fold, 1300, a, 1300});
      c.fill(cloth.mix(kInk, fold % 2 ? 0.25 : 0.0));
    }
  }
  // Drawn after the folds so that the band covers their tops.
  cairo_rectangle(c.cr(), 0, 0, 2400, 110);
  c.fill(cloth.mix(kInk, 0.15));
  writeImage(out, "stagecurtains", c);
}

}  // namespace

// A job's name need not match a file it writes, since one job may write several. The prefix
// "images/stage" picks out the last four here together.
void addHudJobs(JobList& jobs) {
  jobs.push_back({"images/bars", bars});
  jobs.push_back({"images/judgements", judgements});
  jobs.push_back({"images/countdown", countdown});
  jobs.push_back({"images/icons", hudIcons});
  jobs.push_back({"images/stageback", stageBack});
  jobs.push_back({"images/stagefront", stageFront});
  jobs.push_back({"images/stage_light", stageLight});
  jobs.push_back({"images/stagecurtains", stageCurtains});
}

}  // namespace contentgen
