// The generated sprite font as the sprite-font text lays it out: every
// glyph, bold and plain, at full size and at the size long lines shrink
// to, between two capital H's that give the line its baseline and cap
// height. Each glyph's ink sits on the line as its shape needs (a hyphen
// at mid-height, brackets across the cap height, commas and periods on
// the baseline) and keeps clear of the letters on either side.
//
// The widget kit's labels, in the faces the game registers at start-up: at
// each size the kit draws them, every glyph lies wholly inside its label's
// picture, and a glyph made of parts set apart (the dots of a colon, of an
// "i") keeps them apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "DrawnInkSupport.h"
#include "GameTestSupport.h"
#include "Paths.h"
#include "ScreenTestGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "platform/ui/kit/FlxUIText.h"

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

namespace {

// The separate pieces of ink in a picture (pixels touching on a side or a
// corner belong together).
int inkParts(const platform::display::BitmapData& picture) {
  const int32_t w = picture.get_width(), h = picture.get_height();
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  auto inked = [&](int32_t x, int32_t y) { return (picture.getPixel32(x, y) >> 24) > 0x20; };
  int parts = 0;
  std::vector<std::pair<int32_t, int32_t>> stack;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      if (seen[static_cast<size_t>(y) * w + x] || !inked(x, y)) continue;
      ++parts;
      stack.assign(1, {x, y});
      seen[static_cast<size_t>(y) * w + x] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy)
          for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            char& mark = seen[static_cast<size_t>(ny) * w + nx];
            if (mark || !inked(nx, ny)) continue;
            mark = 1;
            stack.push_back({nx, ny});
          }
      }
    }
  return parts;
}

// The ink's box in the picture, right and bottom exclusive.
drawnink::Box inkBox(const platform::display::BitmapData& picture) {
  drawnink::Box box;
  for (int32_t y = 0; y < picture.get_height(); ++y)
    for (int32_t x = 0; x < picture.get_width(); ++x)
      if (picture.getPixel32(x, y) >> 24) box.add({double(x), double(y), x + 1.0, y + 1.0});
  return box;
}

}  // namespace

TEST_F(GlyphPlacementTest, EveryGlyphOfTheKitsLabelsStaysWholeAtTheKitsSizes) {
  Paths::registerFontFamilies();  // as the game does at start-up
  // Captions, buttons and the editors' labels; the file dialog's title; its notice.
  const int32_t sizes[] = {flixel::addons::ui::FlxUIText::DEFAULT_SIZE, 12, 16};
  const std::string apart = ":;!?ij=";
  for (int32_t size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    for (char c = '!'; c <= '~'; ++c) {
      auto label = make<flixel::addons::ui::FlxUIText>(0, 0, 0, std::string(1, c), size);
      label->get_width();  // draws the label's picture
      ASSERT_TRUE(label->get_graphic() && label->get_graphic()->bitmap) << c;
      const platform::display::BitmapData& picture = *label->get_graphic()->bitmap;
      const drawnink::Box ink = inkBox(picture);
      ASSERT_FALSE(ink.empty()) << "\"" << c << "\" draws nothing";
      EXPECT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < picture.get_width() && ink.bottom < picture.get_height())
          << "\"" << c << "\" is cut by its label's box";
      if (apart.find(c) != std::string::npos) {
        EXPECT_EQ(inkParts(picture), 2) << "\"" << c << "\" loses a part";
      }
    }
  }
}
