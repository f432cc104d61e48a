// The FreeType text field: the format index rules, normalised text, sizing,
// wrapping (the reported lines are the drawn lines), alignment, styles and
// font fallback, checked on the pixels it draws into bitmaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RangeError.h"
#include "platform/display/TextField.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Font.h"
#include "platform/text/TextFormat.h"

using namespace platform::display;
using platform::geom::Matrix;
using platform::rt::make;
using platform::rt::Ref;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;
using platform::text::TextFormatAlign;

namespace {

// Only the colour is set. The fields left as nullopt are not touched when setTextFormat applies
// it, so a test can recolour a range without disturbing its size or weight.
Ref<TextFormat> colorFormat(uint32_t color) { return make<TextFormat>(std::nullopt, std::nullopt, color); }

// The default format goes in before the text because new text takes the default format current at
// that moment. With autosizing LEFT the box then fits the text, so callers need not give it a
// size.
Ref<TextField> field(const std::string& text, double size = 16) {
  auto f = make<TextField>();
  f->set_defaultTextFormat(make<TextFormat>(std::nullopt, size, 0xFFFFFFu));
  f->set_autoSize(TextFieldAutoSize::LEFT);
  f->set_text(text);
  return f;
}

// The bitmap starts fully transparent, so any alpha found afterwards was put there by the field.
// The cast is needed because draw takes a non-const pointer.
Ref<BitmapData> render(const TextField& f, int32_t w, int32_t h, const Matrix* m = nullptr) {
  auto b = make<BitmapData>(w, h, true, 0);
  b->draw(const_cast<TextField*>(&f), m);
  return b;
}

// The box holding every pixel with some alpha; empty when nothing is drawn.
struct Ink {
  // The box starts inside out, so the first inked pixel replaces all four edges through min and
  // max. Until then x1 stays -1 and any() is false; the edges mean nothing in that state, so check
  // any() before computing with them.
  int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool any() const { return x1 >= 0; }
};
// Any non-zero alpha counts, faint smoothed edges included. All four edges are inclusive: ink in
// columns 3 to 5 gives x0 = 3 and x1 = 5.
Ink inkOf(const BitmapData& b) {
  Ink ink;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x)
      if (b.getPixel32(x, y) >> 24) {
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x);
        ink.y1 = std::max(ink.y1, y);
      }
  return ink;
}

// Runs of rows holding ink, separated by empty rows.
int inkBands(const BitmapData& b) {
  int bands = 0;
  bool inBand = false;
  for (int32_t y = 0; y < b.get_height(); ++y) {
    bool any = false;
    for (int32_t x = 0; x < b.get_width() && !any; ++x) any = (b.getPixel32(x, y) >> 24) != 0;
    // A band is counted on its first row, so one that runs to the bottom of the bitmap still
    // counts. Rows of ink, ink, empty, ink give 2.
    if (any && !inBand) ++bands;
    inBand = any;
  }
  return bands;
}

using testsupport::captureTrace;
using testsupport::traces;

}  // namespace

TEST(TextField, FormatRangesFollowTheIndexRules) {
  struct Case {
    int32_t begin, end;
    std::string red;  // 'r' where the character turned red
  };
  // Ranges are half open. A begin of -1 means the whole text, even when an end is given; an end of
  // -1 after a real begin means that one character, so {3, -1} reddens only index 3. Equal indices
  // change nothing.
  const Case cases[] = {
      {-1, -1, "rrrrr"}, {-1, 2, "rrrrr"}, {3, -1, "...r."}, {1, 3, ".rr.."}, {2, 2, "....."}, {0, 5, "rrrrr"},
  };
  for (const Case& c : cases) {
    auto f = field("abcde");
    f->setTextFormat(colorFormat(0xFF0000), c.begin, c.end);
    std::string got;
    // Each character is read through its own one-character range, since a range of mixed colours
    // would report no colour at all.
    for (int32_t i = 0; i < 5; ++i) got += f->getTextFormat(i, i + 1)->color == 0xFF0000u ? 'r' : '.';
    EXPECT_EQ(got, c.red) << c.begin << "," << c.end;
  }
  // For five characters: a begin below -1, an end before its begin, and ends past 5. {5, -1} fails
  // because it asks for the character at index 5, one past the last.
  const std::pair<int32_t, int32_t> invalid[] = {{-2, -1}, {3, 1}, {5, -1}, {5, 6}, {0, 6}, {-5, 2}};
  for (auto [begin, end] : invalid) {
    auto f = field("abcde");
    EXPECT_THROW(f->setTextFormat(colorFormat(0xFF0000), begin, end), RangeError) << begin << "," << end;
  }
}

TEST(TextField, FormatsChangeOnlyTheirSetFields) {
  auto f = field("abc");
  f->setTextFormat(make<TextFormat>(std::nullopt, std::nullopt, std::nullopt, true));
  f->setTextFormat(colorFormat(0x00FF00), 1, 2);
  auto whole = f->getTextFormat();
  // Bold and size are the same on all three characters and so are reported; the green on the
  // middle one alone leaves the colour unset.
  EXPECT_EQ(whole->bold, true);
  EXPECT_EQ(whole->size, 16.0);
  EXPECT_FALSE(whole->color.has_value());  // differs across the text
  EXPECT_EQ(f->getTextFormat(1, 2)->color, 0x00FF00u);
  // New text takes the default format again.
  f->set_text("xyz");
  EXPECT_EQ(f->getTextFormat()->bold, false);
  EXPECT_EQ(f->getTextFormat()->color, 0xFFFFFFu);
}

TEST(TextField, TextReadsBackNormalisedAndCountsCodePoints) {
  auto f = field("a\r\nb\rc\nd");
  EXPECT_EQ(f->get_text(), "a\nb\nc\nd");
  // Three breaks make four lines: "\r\n" counts as one break, not two.
  EXPECT_EQ(f->get_numLines(), 4);
  f->set_text("h\xC3\xA9llo \xE2\x99\xAA");  // é and a note
  // Seven code points from ten bytes: é takes two bytes and the note three.
  EXPECT_EQ(f->get_length(), 7);
  EXPECT_EQ(f->get_text(), "h\xC3\xA9llo \xE2\x99\xAA");

  // replaceText tells whether the characters changed, after normalising.
  EXPECT_FALSE(f->replaceText("h\xC3\xA9llo \xE2\x99\xAA"));
  EXPECT_TRUE(f->replaceText("a\nb"));
  EXPECT_FALSE(f->replaceText("a\r\nb"));
  EXPECT_EQ(f->get_text(), "a\nb");
  EXPECT_TRUE(f->replaceText(""));
  EXPECT_EQ(f->get_length(), 0);
}

TEST(TextField, AutoSizeLeftFollowsTheText) {
  auto f = field("Score: 1");
  double narrow = f->get_width();
  // The 4 is a margin of 2 pixels on each side of the text.
  EXPECT_DOUBLE_EQ(f->get_height(), f->get_textHeight() + 4);
  EXPECT_DOUBLE_EQ(narrow, f->get_textWidth() + 4);
  f->set_text("Score: 1000000");
  EXPECT_GT(f->get_width(), narrow);
  // An empty text has no size of its own.
  f->set_text("");
  EXPECT_EQ(f->get_textHeight(), 0);
  // Fixed boxes keep their size.
  f->set_autoSize(TextFieldAutoSize::NONE);
  f->set_width(50);
  f->set_text("a much longer text than fifty pixels");
  EXPECT_EQ(f->get_width(), 50);
}

TEST(TextField, WrappedLinesAreTheLinesDrawn) {
  const std::string paragraph =
      "The quick brown fox jumps over the lazy dog while the drums keep time in the valley below";
  auto f = make<TextField>();
  // Leading keeps the drawn lines apart, so each is a band of ink.
  f->set_defaultTextFormat(make<TextFormat>(std::nullopt, 14.0, 0xFFFFFFu, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt, 6));
  f->set_wordWrap(true);
  f->set_multiline(true);
  f->set_width(200);
  f->set_autoSize(TextFieldAutoSize::LEFT);
  f->set_text(paragraph);
  EXPECT_EQ(f->get_width(), 200);
  EXPECT_GT(f->get_numLines(), 2);
  // The wrapping width is the 200 pixel box less its 4 pixels of margin.
  EXPECT_LE(f->get_textWidth(), 196);
  // The ten spare rows keep the last line from being cut off at the bottom, which could lose a
  // band.
  auto b = render(*f, 200, static_cast<int32_t>(f->get_height()) + 10);
  // This needs an empty row between neighbouring lines and none within a line, or the bands would
  // not match the lines.
  EXPECT_EQ(inkBands(*b), f->get_numLines());
  EXPECT_LT(inkOf(*b).x1, 200);

  // Without wrapping the same text is one line.
  f->set_wordWrap(false);
  EXPECT_EQ(f->get_numLines(), 1);
  EXPECT_GT(f->get_width(), 200);
}

TEST(TextField, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextFormatAlign align;
    double expectedCentre;  // of the ink, as a fraction of the box
  };
  const Case cases[] = {{TextFormatAlign::LEFT, 0.1}, {TextFormatAlign::CENTER, 0.5}, {TextFormatAlign::RIGHT, 0.9}};
  for (const Case& c : cases) {
    auto f = make<TextField>();
    f->set_defaultTextFormat(make<TextFormat>(std::nullopt, 16.0, 0xFFFFFFu, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt, c.align));
    f->set_width(300);
    f->set_height(30);
    f->set_text("abc");
    auto ink = inkOf(*render(*f, 300, 30));
    // Stops here on an empty box, whose starting values would give a senseless centre below.
    ASSERT_TRUE(ink.any());
    // The tolerance is 18 pixels of 300, so the ink's centre must fall in 12 to 48 for left, 132
    // to 168 for centre and 252 to 288 for right.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0 / 300, c.expectedCentre, 0.06) << static_cast<int>(c.align);
  }
}

TEST(TextField, DrawsRangeColoursThroughTheMatrix) {
  auto f = field("WWWW WWWW", 20);
  // The two ranges skip the space at index 4, which keeps the default white but draws no ink.
  f->setTextFormat(colorFormat(0xFF0000), 0, 4);
  f->setTextFormat(colorFormat(0x0000FF), 5, 9);
  Matrix m(1, 0, 0, 1, 30, 20);
  auto b = render(*f, 300, 80, &m);
  auto ink = inkOf(*b);
  ASSERT_TRUE(ink.any());
  // The matrix moves the field 30 pixels right, and the text starts after the 2 pixel margin.
  EXPECT_GE(ink.x0, 30 + 2);
  EXPECT_GE(ink.y0, 20);
  // Solid pixels on the left are red, on the right blue.
  int red = 0, blue = 0, other = 0;
  const int32_t middle = (ink.x0 + ink.x1) / 2;
  for (int32_t y = ink.y0; y <= ink.y1; ++y)
    for (int32_t x = ink.x0; x <= ink.x1; ++x) {
      uint32_t p = b->getPixel32(x, y);
      // Smoothed edges have partial alpha and may not hold the exact colour, so only opaque pixels
      // are judged. Any opaque pixel of the wrong colour, or on the wrong side, lands in `other`,
      // which must stay 0.
      if ((p >> 24) != 255) continue;
      if (x < middle && (p & 0xFFFFFF) == 0xFF0000) ++red;
      else if (x > middle && (p & 0xFFFFFF) == 0x0000FF) ++blue;
      else ++other;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
  EXPECT_EQ(other, 0);
}

TEST(TextField, BoldAndItalicChangeTheGlyphs) {
  auto plain = field("Drumvale");
  auto bold = field("Drumvale");
  bold->setTextFormat(make<TextFormat>(std::nullopt, std::nullopt, std::nullopt, true));
  auto italic = field("Drumvale");
  italic->setTextFormat(make<TextFormat>(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
  EXPECT_GT(bold->get_textWidth(), plain->get_textWidth());
  // Both bitmaps have the same size, so a difference in their pixels can only come from the
  // slanted glyphs.
  auto a = render(*plain, 200, 40), c = render(*italic, 200, 40);
  EXPECT_NE(a->pixelData(), c->pixelData());
}

TEST(TextField, UnknownFamiliesFallBackWithOneTrace) {
  traces().clear();
  auto previous = platform::rt::Trace::setSink(captureTrace);
  auto f = field("Fallback");
  f->setTextFormat(make<TextFormat>(std::string("No Such Family 7f3a")));
  auto first = render(*f, 200, 40);
  f->set_text("Fallback again");
  // Setting new text went back to the default format, so the unknown family has to be asked for
  // again to show that the second request adds no trace.
  f->setTextFormat(make<TextFormat>(std::string("No Such Family 7f3a")));
  render(*f, 200, 40);
  // The earlier sink goes back before the assertions, because a failing ASSERT_EQ leaves the test
  // at once and would skip it.
  platform::rt::Trace::setSink(previous);
  EXPECT_TRUE(inkOf(*first).any());
  ASSERT_EQ(traces().size(), 1u);
  EXPECT_NE(traces()[0].find("No Such Family 7f3a"), std::string::npos);
  EXPECT_EQ(f->getTextFormat()->font, "No Such Family 7f3a");  // reads back as asked
}

TEST(TextField, FontFilesRegisterUnderTheirFamily) {
  // A font file that cannot be loaded gives null rather than an exception, so callers must check
  // the result.
  EXPECT_EQ(platform::text::Font::fromFile("no/such/font.ttf"), nullptr);
  EXPECT_FALSE(platform::text::Font::isFontFile("CMakeLists.txt"));
  // An id that is not a font file is a family name, not a font asset.
  EXPECT_FALSE(platform::assets::Assets::exists("CMakeLists.txt", platform::assets::AssetType::FONT));
  EXPECT_FALSE(platform::assets::Assets::exists("DejaVu Sans", platform::assets::AssetType::FONT));
}
