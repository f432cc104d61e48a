// The speech-bubble dialogue's content: the bubble atlas with its eight
// animations (normal and loud, beside a speaker or in the middle, each
// opening and held), two portraits with two expressions each, the closing
// and click sounds, and the tutorial's three-line dialogue.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Audio.h"
#include "Canvas.h"
#include "Figure.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"
#include "Palette.h"
#include "Random.h"

namespace contentgen {

namespace {

// The bubble's frame: 0.9 of it spans the screen below the stage.
constexpr int kBubbleWidth = 1260;
constexpr int kBubbleHeight = 330;
constexpr int kOpenFrames = 4;
constexpr int kPortraitSize = 420;

// t in (0, 1]: how far the bubble has opened. `loud` gives a jagged edge,
// `middle` a tail pointing up at a centred speaker instead of a side one.
Canvas bubbleFrame(double t, bool loud, bool middle) {
  Canvas c(kBubbleWidth, kBubbleHeight);
  cairo_t* cr = c.cr();
  const double cx = kBubbleWidth / 2.0, cy = kBubbleHeight / 2.0 + 20;
  const double s = 0.35 + 0.65 * t;
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  const double w = kBubbleWidth - 80, h = kBubbleHeight - 110;
  // The jagged edge: spikes out to the plain bubble's ellipse, valleys this much inside.
  constexpr double kValley = 1 / 1.09;
  const auto body = [&] {
    if (loud) {
      std::vector<double> xy;
      const int spikes = 28;
      for (int i = 0; i < spikes * 2; ++i) {
        double a = M_PI * i / spikes;
        double r = i % 2 ? kValley : 1.0;
        xy.push_back(std::cos(a) * w / 2 * r);
        xy.push_back(std::sin(a) * h / 2 * r);
      }
      c.polygon(xy);
    } else {
      c.roundedRect(-w / 2, -h / 2, w, h, 60);
    }
  };
  if (t < 1) {
    body();
    c.fillStroke(palette::kWhite, palette::kInk, 8);
    return c;
  }
  // The top edge at x: the straight top of the plain bubble, the valleys of
  // the jagged one (which curves down towards its sides).
  const auto topAt = [&](double x) {
    if (!loud) return -h / 2;
    const double u = std::min(1.0, std::fabs(x) / (w / 2 * kValley));
    return -h / 2 * kValley * std::sqrt(1 - u * u);
  };
  // The tail: up-right, towards a speaker on the right; the box mirrors the
  // bubble for a speaker on the left. Straight up for a centred one. Its
  // base lies inside the bubble wherever the edge runs there, so it stays
  // attached to a jagged bubble as much as to a plain one.
  std::vector<double> tail;
  if (middle) {
    tail = {-30, topAt(-30) + 12, 30, topAt(30) + 12, 0, -h / 2 - 60};
  } else {
    const double a = w / 2 - 220, b = w / 2 - 140, tip = w / 2 - 90;
    tail = {b, topAt(b) + 12, a, topAt(a) + 12, tip, topAt(tip) - 62};
  }
  // Bubble and tail as one shape: both outlines first, both fills over
  // them, so the ink stays on the outer edge only and no seam shows where
  // the tail meets the bubble.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  body();
  c.polygon(tail);
  c.source(palette::kInk);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  body();
  c.source(palette::kWhite);
  cairo_fill(cr);
  c.polygon(tail);
  cairo_fill(cr);
  cairo_restore(cr);
  return c;
}

void speechBubble(Output& out) {
  struct Kind {
    const char* open;
    const char* held;
    bool loud, middle;
  };
  const Kind kinds[] = {
      {"Speech Bubble Normal Open", "speech bubble normal", false, false},
      {"speech bubble loud open", "AHH speech bubble", true, false},
      {"Speech Bubble Middle Open", "speech bubble middle", false, true},
      {"speech bubble Middle loud open", "AHH Speech Bubble middle", true, true},
  };
  Atlas atlas("images/speech_bubble");
  for (const Kind& k : kinds) {
    std::vector<Canvas> opening, held;
    for (int f = 1; f <= kOpenFrames; ++f) opening.push_back(bubbleFrame(f / double(kOpenFrames), k.loud, k.middle));
    held.push_back(bubbleFrame(1, k.loud, k.middle));
    atlas.addAnimation(k.open, std::move(opening));
    atlas.addAnimation(k.held, std::move(held));
  }
  atlas.writeSparrow(out);
}

// A close-up of a singer: the head and shoulders of the figure, framed by
// the card they are drawn on (the rest of the figure stays behind its
// edge, not cut off by the frame's).
Canvas portraitFrame(const std::string& who, double mouth, bool second) {
  Canvas c(kPortraitSize, kPortraitSize);
  c.roundedRect(10, 10, kPortraitSize - 20, kPortraitSize - 20, 40);
  c.fillStroke(who == "bf" ? Rgba::hex(0xCDE8FF) : Rgba::hex(0xEBD8F4), palette::kInk, 6);
  cairo_save(c.cr());
  c.roundedRect(10, 10, kPortraitSize - 20, kPortraitSize - 20, 40);
  cairo_clip(c.cr());
  Pose pose;
  pose.mouth = mouth;
  pose.losing = who == "bf" && second;
  pose.lean = who == "dad" && second ? -0.08 : 0;
  pose.armLeft = second ? 1.2 : 0.3;
  pose.armRight = second ? 1.2 : 0.3;
  drawFigure(c, who, pose, kPortraitSize / 2.0, kPortraitSize + 150, 1.35);
  cairo_restore(c.cr());
  c.roundedRect(10, 10, kPortraitSize - 20, kPortraitSize - 20, 40);
  c.source(palette::kInk);
  cairo_set_line_width(c.cr(), 6);
  cairo_stroke(c.cr());
  return c;
}

struct Expression {
  const char* anim;
  const char* talk;
  const char* idle;
  bool second;
};

void portrait(Output& out, const std::string& who, const char* side, double x, const Expression (&expressions)[2]) {
  const std::string image = who + "Portrait";
  Atlas atlas("images/dialogue/" + image);
  JsonValue anims = JsonValue::array();
  for (const Expression& e : expressions) {
    std::vector<Canvas> talking, idle;
    for (double mouth : {0.2, 0.7, 1.0, 0.5}) talking.push_back(portraitFrame(who, mouth, e.second));
    idle.push_back(portraitFrame(who, 0, e.second));
    atlas.addAnimation(e.talk, std::move(talking));
    atlas.addAnimation(e.idle, std::move(idle));
    JsonValue entry = JsonValue::object();
    entry.set("anim", e.anim)
        .set("loop_name", e.talk)
        .set("loop_offsets", JsonValue::array({0, 0}))
        .set("idle_name", e.idle)
        .set("idle_offsets", JsonValue::array({0, 0}));
    anims.push(entry);
  }
  atlas.writeSparrow(out);
  JsonValue file = JsonValue::object();
  file.set("animations", anims)
      .set("image", image)
      .set("dialogue_pos", side)
      .set("scale", 1)
      .set("position", JsonValue::array({x, 0}));
  out.writeText("images/dialogue/" + who + ".json", file.dump());
}

void bfPortrait(Output& out) {
  const Expression expressions[2] = {{"talk", "bf portrait talk", "bf portrait idle", false},
                                     {"worried", "bf portrait worried talk", "bf portrait worried idle", true}};
  portrait(out, "bf", "right", 0, expressions);
}

void dadPortrait(Output& out) {
  const Expression expressions[2] = {{"talk", "dad portrait talk", "dad portrait idle", false},
                                     {"proud", "dad portrait proud talk", "dad portrait proud idle", true}};
  portrait(out, "dad", "left", 90, expressions);
}

void tutorialDialogue(Output& out) {
  struct Line {
    const char* portrait;
    const char* expression;
    const char* text;
    const char* boxState;
  };
  const Line lines[] = {
      {"dad", "talk", "So you think you can keep the beat, kid?", "normal"},
      {"bf", "talk", "Beep! Bop skee-dah!", "normal"},
      {"dad", "proud", "Ha! Then show me on the drums!", "angry"},
  };
  JsonValue list = JsonValue::array();
  for (const Line& l : lines) {
    JsonValue entry = JsonValue::object();
    entry.set("portrait", l.portrait)
        .set("expression", l.expression)
        .set("text", l.text)
        .set("boxState", l.boxState)
        .set("speed", 0.05);
    list.push(entry);
  }
  JsonValue file = JsonValue::object();
  file.set("dialogue", list);
  out.writeText("data/tutorial/dialogue.json", file.dump());
}

void dialogueClose(Output& out) {
  Track t(1, 0.2);
  synth::tone(t, 0, 0.15, 520, 780, 0.5, synth::Wave::Triangle, 0.002, 0.08);
  t.normalise(0.7);
  writeOgg(out, "sounds/dialogueClose.ogg", t);
}

void clickText(Output& out) {
  Track t(1, 0.1);
  Random rng(61);
  synth::noiseBurst(t, 0, 0.03, 0.4, rng, 0.8);
  synth::tone(t, 0, 0.06, 1800, 1400, 0.4, synth::Wave::Square, 0.001, 0.03);
  t.normalise(0.7);
  writeOgg(out, "sounds/clickText.ogg", t);
}

}  // namespace

void addDialogueJobs(JobList& jobs) {
  jobs.push_back({"images/speech_bubble", speechBubble});
  jobs.push_back({"images/dialogue/bf", bfPortrait});
  jobs.push_back({"images/dialogue/dad", dadPortrait});
  jobs.push_back({"data/tutorial/dialogue", tutorialDialogue});
  jobs.push_back({"sounds/dialogueClose", dialogueClose});
  jobs.push_back({"sounds/clickText", clickText});
}

}  // namespace contentgen
