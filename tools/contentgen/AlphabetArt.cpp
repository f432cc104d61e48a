// The sprite font: every letter, digit and symbol in a bold (white, outlined)
// and a normal (ink) style, two wobbling frames each, named by the prefixes
// the sprite-font text asks for.

#include <cmath>

#include "Atlas.h"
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

// Frames share one height per style and one baseline, so glyphs of a line
// line up by their bottom edges.
std::vector<Canvas> glyph(const std::string& text, bool bold) {
  const double size = bold ? 64 : 50;
  const int height = bold ? 84 : 66;
  const double baseline = bold ? 66 : 52;
  double inkWidth = Canvas(1, 1).textSize(text, size, FontFace::SansBold).first;
  int width = static_cast<int>(std::ceil(inkWidth)) + (bold ? 20 : 12);
  std::vector<Canvas> frames;
  for (int f = 0; f < 2; ++f) {
    Canvas c(width, height);
    cairo_translate(c.cr(), width / 2.0, baseline);
    cairo_rotate(c.cr(), (f ? 1 : -1) * 0.035);
    if (bold)
      c.textOnBaseline(text, 0, 0, size, FontFace::SansBold, kWhite, kInk, 5);
    else
      c.textOnBaseline(text, 0, 0, size, FontFace::SansBold, kInk);
    frames.push_back(std::move(c));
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
