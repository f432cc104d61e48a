// The sprite font: every letter, digit and symbol in a bold (white, outlined)
// and a normal (ink) style, two wobbling frames each, named by the prefixes
// the sprite-font text asks for.

#include <algorithm>
#include <cmath>

#include "Atlas.h"
#include "GenError.h"
#include "Job.h"
#include "Palette.h"

namespace contentgen {

namespace {

using palette::kInk;
using palette::kWhite;

const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "1234567890";
const std::string kSymbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

std::string boldSymbolPrefix(char c) {
  switch (c) {
    case '!': return "EXCLAMATION POINT bold";
    case '\'': return "APOSTRAPHIE bold";
    case '.': return "PERIOD bold";
    case '?': return "QUESTION MARK bold";
    default: return std::string("bold ") + c;
  }
}

std::string normalSymbolPrefix(char c) {
  switch (c) {
    case '!': return "exclamation point";
    case '\'': return "apostraphie";
    case '.': return "period";
    case '?': return "question mark";
    case '#': return "hashtag";
    case ',': return "comma";
    default: return std::string(1, c);
  }
}

// Where the sprite-font text moves a glyph away from the place a letter of
// the same frame would take, at text size 1: its drawing by (drawX, drawY)
// and the start of its box, from which the next glyph follows, by boxX.
// Bold glyphs hang from the line's top; plain ones stand on its bottom.
struct Shift {
  double drawX = 0, drawY = 0, boxX = 0;
};

Shift shiftOf(char c, bool bold) {
  if (!bold) {
    if (c == '\'') return {0, -20, 0};
    if (c == '-') return {0, -16, 0};
    return {};
  }
  switch (c) {
    case '\'': return {0, -20, 0};
    case '(': return {-65 + 58, -5, -65};
    case ')': return {-20 - 12, -5, -20};
    case '-': return {0, 20, 0};
    case '.': return {5 - 3, 45, 5};
    default: return {};
  }
}

// The lowest row of visible pixels, or -1.
int inkBottomOf(const Canvas& c) {
  const std::vector<uint32_t> pixels = c.pixels();
  for (int y = c.get_height() - 1; y >= 0; --y)
    for (int x = 0; x < c.get_width(); ++x)
      if (pixels[static_cast<size_t>(y) * c.get_width() + x] >> 24) return y;
  return -1;
}

Canvas drawLetter(const std::string& text, bool bold, int wobble, int width, int height) {
  const double size = bold ? 64 : 50;
  const double baseline = bold ? 66 : 52;
  Canvas c(width, height);
  cairo_translate(c.cr(), width / 2.0, baseline);
  cairo_rotate(c.cr(), (wobble ? 1 : -1) * 0.035);
  if (bold)
    c.textOnBaseline(text, 0, 0, size, FontFace::SansBold, kWhite, kInk, 5);
  else
    c.textOnBaseline(text, 0, 0, size, FontFace::SansBold, kInk);
  return c;
}

// The columns of visible pixels: first and last, or -1.
std::pair<int, int> inkColumnsOf(const Canvas& c) {
  const std::vector<uint32_t> pixels = c.pixels();
  int left = -1, right = -1;
  for (int x = 0; x < c.get_width(); ++x)
    for (int y = 0; y < c.get_height(); ++y)
      if (pixels[static_cast<size_t>(y) * c.get_width() + x] >> 24) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

// The drawing cut to its visible columns and `side` clear pixels either side.
Canvas cutToInkColumns(const Canvas& drawn, int side) {
  auto [left, right] = inkColumnsOf(drawn);
  if (left < 0) return Canvas(1 + 2 * side, drawn.get_height());
  Canvas c(right - left + 1 + 2 * side, drawn.get_height());
  cairo_surface_flush(cairo_get_target(drawn.cr()));
  cairo_set_source_surface(c.cr(), cairo_get_target(drawn.cr()), side - left, 0);
  cairo_paint(c.cr());
  return c;
}

// Plain frames share one height and one baseline, so glyphs of a line line
// up by their bottom edges; every plain glyph must fit it. Bold glyphs hang
// from the line's top, so one that reaches lower (a descender, the low
// line) gets a taller frame instead of losing its foot.
//
// The text puts glyphs frame against frame, so a frame's width is the gap
// between letters. Plain frames keep one clear pixel either side of the
// ink: the note colours' heading, its words spaced by the text's fixed
// spaces, then stands over the page's three columns of numbers.
Canvas letterFrame(const std::string& text, bool bold, int wobble) {
  const int height = bold ? 84 : 66, kReach = 40, kMargin = 1, kPlainSide = 1;
  const double inkWidth = Canvas(1, 1).textSize(text, bold ? 64 : 50, FontFace::SansBold).first;
  const int width = static_cast<int>(std::ceil(inkWidth)) + (bold ? 20 : 12);
  const int bottom = inkBottomOf(drawLetter(text, bold, wobble, width, height + kReach));
  if (bottom + kMargin < height) {
    Canvas drawn = drawLetter(text, bold, wobble, width, height);
    return bold ? std::move(drawn) : cutToInkColumns(drawn, kPlainSide);
  }
  if (!bold || bottom + kMargin >= height + kReach)
    throw GenError("images/alphabet: the glyph \"" + text + "\" reaches below its frame");
  return drawLetter(text, bold, wobble, width, bottom + 1 + kMargin);
}

// The letter's frame redrawn so that, moved as the text moves this glyph,
// its drawing lands where the letter frame would have put it and the next
// glyph follows where it would have: the drawing shifts against the move
// inside a frame grown or cut to match.
Canvas placedFrame(const Canvas& letter, const Shift& shift, bool bold, const std::string& what) {
  const std::vector<uint32_t> pixels = letter.pixels();
  int inkLeft = letter.get_width(), inkRight = -1, inkTop = letter.get_height(), inkBottom = -1;
  for (int y = 0; y < letter.get_height(); ++y)
    for (int x = 0; x < letter.get_width(); ++x)
      if (pixels[static_cast<size_t>(y) * letter.get_width() + x] >> 24) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
  const int dx = static_cast<int>(-shift.drawX);
  // A bold glyph's frame top moves with it; a plain one keeps its bottom on
  // the line, so only its height changes.
  const int dy = bold ? static_cast<int>(-shift.drawY) : 0;
  const int height = static_cast<int>(letter.get_height() - shift.drawY * (bold ? 1 : -1));
  const int width = std::max(static_cast<int>(letter.get_width() - shift.boxX), inkRight + 1 + dx + 2);
  if (inkRight >= 0 && (inkLeft + dx < 0 || inkTop + dy < 0 || inkBottom + dy >= height))
    throw GenError("images/alphabet: the glyph \"" + what + "\" does not fit its placed frame");
  Canvas c(width, height);
  cairo_surface_flush(cairo_get_target(letter.cr()));
  cairo_set_source_surface(c.cr(), cairo_get_target(letter.cr()), dx, dy);
  cairo_paint(c.cr());
  return c;
}

std::vector<Canvas> glyph(const std::string& text, bool bold) {
  std::vector<Canvas> frames;
  const Shift shift = text.size() == 1 ? shiftOf(text[0], bold) : Shift{};
  const bool moved = shift.drawX != 0 || shift.drawY != 0 || shift.boxX != 0;
  for (int f = 0; f < 2; ++f) {
    Canvas letter = letterFrame(text, bold, f);
    frames.push_back(moved ? placedFrame(letter, shift, bold, text) : std::move(letter));
  }
  return frames;
}

void alphabet(Output& out) {
  Atlas atlas("images/alphabet");
  for (char c : kLetters) {
    char upper = static_cast<char>(c - 'a' + 'A');
    atlas.addAnimation(std::string(1, upper) + " bold", glyph(std::string(1, upper), true));
    atlas.addAnimation(std::string(1, c) + " lowercase", glyph(std::string(1, c), false));
    atlas.addAnimation(std::string(1, upper) + " capital", glyph(std::string(1, upper), false));
  }
  for (char d : kDigits) {
    atlas.addAnimation(std::string("bold") + d, glyph(std::string(1, d), true));
    atlas.addAnimation(std::string(1, d), glyph(std::string(1, d), false));
  }
  for (char s : kSymbols) {
    atlas.addAnimation(boldSymbolPrefix(s), glyph(std::string(1, s), true));
    atlas.addAnimation(normalSymbolPrefix(s), glyph(std::string(1, s), false));
  }
  atlas.writeSparrow(out);
}

}  // namespace

void addAlphabetJobs(JobList& jobs) { jobs.push_back({"images/alphabet", alphabet}); }

}  // namespace contentgen
