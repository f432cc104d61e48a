// The pictures song play pops up for a judgement letter the word the rest
// of the game names that judgement by (the options' hit windows, the
// rating names): one word per judgement. A picture's light fill, inside its
// dark outline, is held against the word set in the shipped lettering face
// at the fill's height: the two shapes must cover nearly the same pixels,
// which another word of about the same length does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "platform/display/PngCodec.h"
#include "platform/text/FontLibrary.h"

namespace cf = contentfiles;

namespace {

// A picture reduced to which of its pixels are inked, cut to their box.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool at(int x, int y) const { return on[static_cast<size_t>(y) * width + x]; }
};

Mask cutToInk(int width, int height, const std::vector<bool>& on) {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (on[static_cast<size_t>(y) * width + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  Mask m;
  if (right < 0) return m;
  m.width = right - left + 1;
  m.height = bottom - top + 1;
  m.on.resize(static_cast<size_t>(m.width) * m.height);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      m.on[static_cast<size_t>(y) * m.width + x] = on[static_cast<size_t>(top + y) * width + left + x];
  return m;
}

// The light fill of a lettered picture: opaque pixels well above the
// outline's darkness.
Mask fillOf(const std::string& image) {
  const std::string bytes = cf::readText(cf::root() / "images" / (image + ".png"));
  auto decoded = platform::display::PngCodec::decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 16384);
  std::vector<bool> on(decoded.pixels.size());
  for (size_t i = 0; i < on.size(); ++i) {
    const uint32_t p = decoded.pixels[i];
    const double light = (0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF)) / 255;
    on[i] = (p >> 24) > 0xC0 && light > 0.35;
  }
  return cutToInk(decoded.width, decoded.height, on);
}

// The word set on one line in the face at `size`, glyph after glyph.
Mask lettered(platform::text::FontFace& face, const std::string& word, double size) {
  struct Placed {
    const platform::text::GlyphImage* image;
    int x;
  };
  std::vector<Placed> glyphs;
  int pen = 0, ascent = 0, descent = 0;
  for (char c : word) {
    const platform::text::GlyphImage& g = face.glyph(static_cast<unsigned char>(c), size);
    glyphs.push_back({&g, pen + g.left});
    ascent = std::max(ascent, g.top);
    descent = std::max(descent, g.rows - g.top);
    pen += g.advance;
  }
  const int width = pen + static_cast<int>(size), height = ascent + descent;
  std::vector<bool> on(static_cast<size_t>(width) * height);
  for (const Placed& p : glyphs)
    for (int y = 0; y < p.image->rows; ++y)
      for (int x = 0; x < p.image->width; ++x)
        if (p.image->coverage[static_cast<size_t>(y) * p.image->width + x] >= 128) {
          const int px = p.x + x, py = ascent - p.image->top + y;
          if (px >= 0 && px < width && py >= 0 && py < height) on[static_cast<size_t>(py) * width + px] = true;
        }
  return cutToInk(width, height, on);
}

// Pixels inked in both over pixels inked in either, the second mask
// stretched over the first's box.
double overlap(const Mask& a, const Mask& b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const bool p = a.at(x, y);
      const bool q =
          b.at(std::min(b.width - 1, x * b.width / a.width), std::min(b.height - 1, y * b.height / a.height));
      both += p && q;
      either += p || q;
    }
  return either ? static_cast<double>(both) / either : 0;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TEST(JudgementWords, EachJudgementPictureLettersTheGamesWordForIt) {
  auto& fonts = platform::text::FontLibrary::instance();
  const std::string family = fonts.registerFile((cf::root() / "fonts" / "pixel.ttf").string());
  ASSERT_FALSE(family.empty()) << "the lettering face is not readable";
  platform::text::FontFace* face = fonts.face(fonts.familyId(family), false, false);
  ASSERT_TRUE(face);
  struct Word {
    const char* image;
    const char* word;  // as the options and the ratings write it
  };
  const Word words[] = {{"sick", "Sick!"}, {"good", "Good"}, {"bad", "Bad"}, {"shit", "Shit"}, {"combo", "Combo"}};
  for (const Word& w : words) {
    SCOPED_TRACE(w.image);
    const Mask fill = fillOf(w.image);
    ASSERT_GT(fill.height, 20) << "no lettering";
    const std::string text = upper(w.word);
    // The face at the size whose capitals stand as tall as the fill.
    const Mask probe = lettered(*face, text, 100);
    ASSERT_GT(probe.height, 0);
    const Mask word = lettered(*face, text, 100.0 * fill.height / probe.height);
    const double shape = overlap(fill, word);
    const double proportion =
        static_cast<double>(fill.width) / fill.height / (static_cast<double>(word.width) / word.height);
    EXPECT_NEAR(proportion, 1, 0.05) << "the picture is not as wide as \"" << text << "\" for its height";
    EXPECT_GT(shape, 0.85) << "the picture's letters are not \"" << text << "\"";
  }
}
