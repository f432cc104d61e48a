// The generated sprite font as the sprite-font text lays it out: every
// glyph, bold and plain, at full size and at the size long lines shrink
// to, between two capital H's that give the line its baseline and cap
// height. Each glyph's ink sits on the line as its shape needs (a hyphen
// at mid-height, brackets across the cap height, commas and periods on
// the baseline) and keeps clear of the letters on either side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "DrawnInkSupport.h"
#include "GameTestSupport.h"
#include "ScreenTestGame.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

enum class Sits {
  OnBaseline,  // stands on the baseline, no higher than the capitals
  Descends,    // reaches below the baseline
  Middle,      // about half way up the capitals
  AcrossCaps,  // from the cap height or above to the baseline or below
  High,        // high up, from about the cap height
  Comma,       // hangs from the baseline
  Low,         // on or under the baseline
  Free,        // anywhere within the line's reach
};

struct Shape {
  std::string glyphs;
  Sits sits;
};

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> table = {
      {"ABCDEFGHIKLMNOPRSTUVWXYZ", Sits::OnBaseline},
      {"abcdefhiklmnorstuvwxz", Sits::OnBaseline},
      {"1234567890", Sits::OnBaseline},
      {"!?.:#%", Sits::OnBaseline},
      {"gjpqy;", Sits::Descends},
      {"-+=~<>", Sits::Middle},
      {"()[]|$", Sits::AcrossCaps},
      {"'^*", Sits::High},
      {",", Sits::Comma},
      {"_", Sits::Low},
      {"JQ@", Sits::Free},
  };
  return table;
}

struct Line {
  double capTop, baseline;
  double capHeight() const { return baseline - capTop; }
};

// What is wrong with the ink's place on the line, or nothing.
std::string misplaced(Sits sits, const drawnink::Box& ink, const Line& line) {
  const double cap = line.capHeight(), tol = 0.08 * cap + 1;
  const double centre = (ink.top + ink.bottom) / 2;
  auto say = [&](const char* what) {
    return std::string(what) + " (ink " + std::to_string(ink.top) + " to " + std::to_string(ink.bottom) +
           ", cap height " + std::to_string(line.capTop) + ", baseline " + std::to_string(line.baseline) + ")";
  };
  const bool withinReach = ink.top >= line.capTop - 0.3 * cap && ink.bottom <= line.baseline + 0.45 * cap;
  switch (sits) {
    case Sits::OnBaseline:
      if (std::abs(ink.bottom - line.baseline) > tol) return say("not on the baseline");
      if (ink.top < line.capTop - 0.3 * cap) return say("above the capitals");
      return "";
    case Sits::Descends:
      if (ink.bottom <= line.baseline + tol) return say("not below the baseline");
      return withinReach ? "" : say("out of the line's reach");
    case Sits::Middle:
      if (centre < line.baseline - 0.7 * cap || centre > line.baseline - 0.25 * cap) return say("not at mid-height");
      return "";
    case Sits::AcrossCaps:
      if (ink.top > line.capTop + tol || ink.bottom < line.baseline - tol) return say("not across the cap height");
      return withinReach ? "" : say("out of the line's reach");
    case Sits::High:
      if (ink.bottom > line.baseline - 0.3 * cap) return say("not high up");
      if (std::abs(ink.top - line.capTop) > 0.2 * cap) return say("not from the cap height");
      return "";
    case Sits::Comma:
      if (ink.top < line.baseline - 0.6 * cap || ink.bottom <= line.baseline)
        return say("not hanging from the baseline");
      return withinReach ? "" : say("out of the line's reach");
    case Sits::Low:
      if (ink.top < line.baseline - tol) return say("above the baseline");
      return withinReach ? "" : say("out of the line's reach");
    case Sits::Free:
      return withinReach ? "" : say("out of the line's reach");
  }
  return "";
}

class GlyphPlacementTest : public ::testing::Test {
 protected:
  static std::vector<Ref<AlphaCharacter>> glyphs(Alphabet& text) {
    std::vector<Ref<AlphaCharacter>> out;
    for (auto& m : text.group->members)
      if (m) out.push_back(m);
    return out;
  }
  gametest::ContentFolder content;
  screentest::ScreenTestGame game;
};

}  // namespace

TEST_F(GlyphPlacementTest, EveryGlyphSitsOnTheLineBetweenItsNeighbours) {
  for (bool bold : {false, true})
    for (double size : {1.0, 0.8}) {
      SCOPED_TRACE(std::string(bold ? "bold" : "plain") + " at size " + std::to_string(size));
      for (const Shape& shape : shapes())
        for (char c : shape.glyphs) {
          if (bold && (c == '_' || (c >= 'a' && c <= 'z'))) continue;  // a space; the capitals' glyphs
          auto text = make<Alphabet>(0, 0, std::string("H") + c + "H", bold, false, 0.05, size);
          auto g = glyphs(*text);
          ASSERT_EQ(g.size(), 3u) << c;
          drawnink::Box before = drawnink::drawnInk(*g[0]), ink = drawnink::drawnInk(*g[1]),
                        after = drawnink::drawnInk(*g[2]);
          ASSERT_FALSE(ink.empty()) << c << " draws nothing";
          const Line line{before.top, before.bottom};
          std::string fault = misplaced(shape.sits, ink, line);
          EXPECT_EQ(fault, "") << "\"" << c << "\"";
          EXPECT_GE(ink.left, before.right) << "\"" << c << "\" is drawn over the letter before it";
          EXPECT_LE(ink.right, after.left) << "\"" << c << "\" is drawn over the letter after it";
        }
    }
}
