// The text sprite: construction and lazy regeneration, colour and border
// setters, field width, per-range formats and markup, the border passes on
// the rendered pixels, and the bitmap cache staying flat while a text keeps
// changing size.
#include "engine/text/FlxText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::text::FlxText;
using flixel::text::FlxTextAlign;
using flixel::text::FlxTextBorderStyle;
using flixel::text::FlxTextFormat;
using flixel::text::FlxTextFormatMarkerPair;
using flixel::util::FlxColor;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;
using platform::text::TextFormatAlign;

class FlxTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the game runs: every graphic persistent unless told otherwise.
    FlxGraphic::defaultPersist = true;
    // No front end may exist yet when the first test runs; TearDown needs no such check because
    // SetUp has just made one.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    // A new front end per test keeps graphics cached by one test out of the counts taken in
    // another.
    FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
  }
  void TearDown() override {
    FlxG::bitmap->reset();
    FlxGraphic::defaultPersist = false;
    FlxG::renderTile = false;
  }

  // A field width of 0 leaves the text unwrapped and sized to its content.
  static Ref<FlxText> text(const std::string& s, int32_t size = 16, double fieldWidth = 0) {
    return make<FlxText>(0, 0, fieldWidth, s, size);
  }
  // The reference points into the graphic the text holds now. Call this again after changing the
  // text, since a new render may use another bitmap.
  static const BitmapData& pixels(FlxText& t) {
    t.get_width();  // renders pending changes
    return *t.graphic->bitmap;
  }
  static Ref<FlxTextFormat> red() { return make<FlxTextFormat>(FlxColor(0xFFFF0000u)); }
  // Start and end of each stored range, in stored order. The end is exclusive, and -1 stands for
  // the end of the text.
  static std::vector<std::pair<int32_t, int32_t>> ranges(const FlxText& t) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (auto& r : t.get_formatRanges()) out.emplace_back(r->range->start, r->range->end);
    return out;
  }
  // The characters drawn in red after the last render: 'r' or '.'.
  static std::string redChars(FlxText& t) {
    // Formats reach the text field during a render, so one is forced before the field is read.
    t.get_width();
    std::string out;
    // Asks for the format of one character at a time. The field's colour has no alpha byte, hence
    // 0xFF0000 and not 0xFFFF0000.
    for (int32_t i = 0; i < t.textField->get_length(); ++i)
      out += t.textField->getTextFormat(i, i + 1)->color == 0xFF0000u ? 'r' : '.';
    return out;
  }
};

// Bounds of the matching pixels. They start inverted so that the first pixel sets them, and mean
// nothing while count is 0.
struct Ink {
  int32_t x0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
// Compares only the low 24 bits, so a translucent pixel of the right colour counts as well. ~0u
// can stand for any colour because no 24-bit value equals it.
Ink inkOf(const BitmapData& b, uint32_t rgb) {
  Ink ink;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x) {
      uint32_t p = b.getPixel32(x, y);
      // ~0 takes every pixel with some alpha.
      if ((p >> 24) == 0 || (rgb != ~0u && (p & 0xFFFFFF) != rgb)) continue;
      ink.x0 = std::min(ink.x0, x);
      ink.x1 = std::max(ink.x1, x);
      ink.y1 = std::max(ink.y1, y);
      ++ink.count;
    }
  return ink;
}

// -- Construction and regeneration --------------------------------------------------

TEST_F(FlxTextTest, EmptyTextStillMeasuresOneLine) {
  auto t = make<FlxText>();
  EXPECT_EQ(t->get_text(), "");
  // The field holds a space while get_text still reports the empty string; the space gives the
  // field a line to measure.
  EXPECT_EQ(t->textField->get_text(), " ");
  ASSERT_TRUE(t->graphic);
  EXPECT_EQ(t->graphic->height, static_cast<int32_t>(t->textField->get_textHeight()) + FlxText::VERTICAL_GUTTER);
  EXPECT_EQ(t->get_size(), 8);
  EXPECT_EQ(t->get_font(), "DejaVu Sans");
  EXPECT_FALSE(t->get_moves());
  EXPECT_EQ(t->get_allowCollisions(), 0);
}

TEST_F(FlxTextTest, EmptyingAShownTextKeepsItsHeightAndDrawsNothing) {
  auto t = text("Hello");
  // Kept as a number because the bitmap itself may be replaced when the text is emptied.
  int32_t height = pixels(*t).get_height();
  EXPECT_GT(inkOf(pixels(*t), 0xFFFFFF).count, 0);
  t->set_text("");
  EXPECT_EQ(pixels(*t).get_height(), height);
  EXPECT_EQ(inkOf(pixels(*t), 0xFFFFFF).count, 0);
}

TEST_F(FlxTextTest, OnlyRealChangesRaiseRegeneration) {
  auto t = text("abc");
  // Construction leaves a render pending; this clears it, so a flag seen later comes from the
  // setter under test.
  t->get_width();
  t->set_text("abc");
  EXPECT_FALSE(t->get_regen());
  t->set_color(FlxColor(0xFFFF0000u));
  t->get_width();
  t->set_color(FlxColor(0x80FF0000u));  // the same 24-bit colour
  EXPECT_FALSE(t->get_regen());
  // The alpha of 0x80 was dropped: only the low 24 bits of the argument are taken, and those were
  // already FF0000.
  EXPECT_EQ(t->get_color().bits(), 0xFFFF0000u);
  // A border colour change without a border only updates the alpha flag.
  t->set_borderColor(FlxColor(0x80000000u));
  EXPECT_FALSE(t->get_regen());
  t->set_text("abcd");
  EXPECT_TRUE(t->get_regen());
}

TEST_F(FlxTextTest, BorderQualityIsClampedAndFieldWidthPicksWrapping) {
  auto t = text("Quality");
  // Quality is held within 0 to 1, so 5 becomes 1 and -1 becomes 0.
  t->set_borderQuality(5);
  EXPECT_EQ(t->get_borderQuality(), 1);
  t->set_borderQuality(-1);
  EXPECT_EQ(t->get_borderQuality(), 0);

  t->set_fieldWidth(0);
  EXPECT_FALSE(t->get_wordWrap());
  EXPECT_TRUE(t->get_autoSize());
  t->set_fieldWidth(200);
  EXPECT_TRUE(t->get_wordWrap());
  EXPECT_FALSE(t->get_autoSize());
  EXPECT_EQ(t->get_fieldWidth(), 200);
  // With a fixed field the bitmap takes the width of the field, not that of the text.
  EXPECT_EQ(pixels(*t).get_width(), 200);
}

TEST_F(FlxTextTest, WrapsAtTheFieldWidth) {
  auto t = text("one two three four five six seven eight nine ten eleven twelve", 16, 120);
  // The exact line count depends on the font's glyph widths, so only a lower bound is checked.
  EXPECT_GT(t->textField->get_numLines(), 2);
  EXPECT_EQ(pixels(*t).get_height(),
            static_cast<int32_t>(t->textField->get_textHeight()) + FlxText::VERTICAL_GUTTER);
}

TEST_F(FlxTextTest, AlignmentConvertsBothWays) {
  // An unknown name such as "middle" and a missing name both fall back to left.
  const std::pair<std::optional<std::string>, TextFormatAlign> to[] = {
      {"center", TextFormatAlign::CENTER}, {"justify", TextFormatAlign::JUSTIFY}, {"right", TextFormatAlign::RIGHT},
      {"left", TextFormatAlign::LEFT},     {"middle", TextFormatAlign::LEFT},     {std::nullopt, TextFormatAlign::LEFT}};
  for (auto& [name, align] : to) EXPECT_EQ(FlxTextAlign::toOpenFL(name), align) << name.value_or("null");
  EXPECT_EQ(FlxTextAlign::fromOpenFL(TextFormatAlign::CENTER), "center");
  EXPECT_EQ(FlxTextAlign::fromOpenFL(TextFormatAlign::RIGHT), "right");
  EXPECT_EQ(FlxTextAlign::fromOpenFL(TextFormatAlign::JUSTIFY), "justify");
  EXPECT_EQ(FlxTextAlign::fromOpenFL(std::nullopt), "left");
  auto t = text("x");
  t->set_alignment(std::string("right"));
  EXPECT_EQ(t->get_alignment(), "right");
}

// -- Formats and markup ----------------------------------------------------------------

TEST_F(FlxTextTest, FormatRangesColourTheirCharacters) {
  auto t = text("abcdef");
  auto f = red();
  t->addFormat(f);
  EXPECT_EQ(redChars(*t), "rrrrrr");
  t->clearFormats();
  // A start without an end covers a single character, here index 3, not the rest of the text.
  t->addFormat(f, 3);
  EXPECT_EQ(redChars(*t), "...r..");
  t->clearFormats();
  // The end is exclusive: (1, 3) colours indices 1 and 2.
  t->addFormat(f, 1, 3);
  t->addFormat(f, 4, 99);  // cut to the text
  EXPECT_EQ(redChars(*t), ".rr.rr");
  // A text shorter than a range's start skips it.
  t->set_text("ab");
  // Ranges survive a change of text. (1, 3) is cut to index 1, while the range from 4 lies wholly
  // past the end and is passed over.
  EXPECT_EQ(redChars(*t), ".r");
}

TEST_F(FlxTextTest, RangesThatCouldNeverApplyAreRefused) {
  auto t = text("abcdef");
  auto f = red();
  // An end before the start, a negative start and an end of -7 are each dropped without an error.
  // The -1 that an unclosed marker stores is a different case and is kept.
  t->addFormat(f, 5, 2);
  t->addFormat(f, -3, 2);
  t->addFormat(f, 1, -7);
  EXPECT_TRUE(t->get_formatRanges().empty());
  // Ranges edited by hand afterwards are skipped, not thrown on.
  t->addFormat(f, 1, 3);
  // The list hands out the live range objects, so this edit gets round the checks in addFormat and
  // leaves (1, 0) for the renderer to cope with.
  t->get_formatRanges()[0]->range->end = 0;
  EXPECT_NO_THROW(t->draw());
  EXPECT_NO_THROW(redChars(*t));
}

TEST_F(FlxTextTest, RemovingAFormatTrimsItsRanges) {
  // The bounds passed to removeFormat and the ranges that must remain, in order.
  struct Case {
    int32_t start, end;
    std::vector<std::pair<int32_t, int32_t>> left;
  };
  // The range (2, 10) of one format, with part of it removed.
  const Case cases[] = {
      {5, 7, {{2, 5}, {7, 10}}},  // inside: the character at 7 keeps its format
      {0, 4, {{4, 10}}},          // the head
      {6, 12, {{2, 6}}},          // the tail
      {0, 12, {}},                // all of it
      {10, 12, {{2, 10}}},        // no overlap
  };
  for (const Case& c : cases) {
    auto t = text("abcdefghijkl");
    auto f = red();
    t->addFormat(f, 2, 10);
    t->removeFormat(f, c.start, c.end);
    EXPECT_EQ(ranges(*t), c.left) << c.start << "," << c.end;
  }
  auto t = text("abcdefghijkl");
  auto f = red(), g = make<FlxTextFormat>(FlxColor(0xFF00FF00u));
  // addFormat returns the text, which allows chaining. The two ranges of f lie on either side of
  // the one of g, so the removal must get past a range it keeps.
  t->addFormat(f, 0, 2)->addFormat(g, 3, 4)->addFormat(f, 5, 6);
  // Without bounds every range of this format goes; ranges are matched by their format object.
  t->removeFormat(f);
  EXPECT_EQ(ranges(*t), (std::vector<std::pair<int32_t, int32_t>>{{3, 4}}));
  EXPECT_EQ(t->get_formatRanges()[0]->format, g);
}

TEST_F(FlxTextTest, MarkupBecomesTextAndRanges) {
  // The marked-up input, one marker per rule, and the text and ranges expected once the markers
  // are gone.
  struct Case {
    std::string input;
    std::vector<std::string> markers;
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> ranges;
  };
  // Ranges index the final text. In "a#b#c%d%" the d sits at index 6, but three markers before it
  // vanish, giving (3, 4). Positions count characters, not bytes: the note in the last case starts
  // at character 4, although six bytes come before it.
  const Case cases[] = {
      {"Hello *world*", {"*"}, "Hello world", {{6, 11}}},
      {"a#b#c%d%", {"#", "%"}, "abcd", {{1, 2}, {3, 4}}},
      {"ab*cd", {"*"}, "abcd", {{2, -1}}},
      {"<b>big<b> and <b>bold<b>", {"<b>"}, "big and bold", {{0, 3}, {8, 12}}},
      {"\xC3\xA9t\xC3\xA9 *\xE2\x99\xAA*", {"*"}, "\xC3\xA9t\xC3\xA9 \xE2\x99\xAA", {{4, 5}}},
  };
  for (const Case& c : cases) {
    auto t = text("before");
    std::vector<Ref<FlxTextFormatMarkerPair>> rules;
    for (auto& m : c.markers) rules.push_back(make<FlxTextFormatMarkerPair>(red(), m));
    t->applyMarkup(c.input, rules);
    EXPECT_EQ(t->get_text(), c.text) << c.input;
    EXPECT_EQ(ranges(*t), c.ranges) << c.input;
  }
  auto t = text("unchanged");
  // With no rules the call leaves the old text in place; the input is not even taken over as plain
  // text.
  t->applyMarkup("*x*", {});
  EXPECT_EQ(t->get_text(), "unchanged");
}

// The stored range is (2, -1), as in the table above; here its effect on the rendered characters
// is checked.
TEST_F(FlxTextTest, AnUnclosedMarkerFormatsTheRestOfTheText) {
  auto t = text("x");
  t->applyMarkup("ab*cd", {make<FlxTextFormatMarkerPair>(red(), "*")});
  EXPECT_EQ(redChars(*t), "..rr");
}

// -- Borders ------------------------------------------------------------------------------

TEST_F(FlxTextTest, BordersDrawAroundTheGlyphs) {
  auto plain = text("Border", 20);
  // The reference stays good through the loop because plain is kept alive and never changed.
  const BitmapData& glyphBitmap = pixels(*plain);
  Ink glyphs = inkOf(glyphBitmap, ~0u);
  ASSERT_GT(glyphs.count, 0);

  struct Case {
    FlxTextBorderStyle style;
    double size, quality;
    // How far left of and below the glyphs the border reaches (the right
    // edge is cut by the bitmap, which is as wide as the text).
    int32_t reachLeft, reachDown;
  };
  // An outline reaches as far as its size on both measured sides, even at quality -1, which is
  // clamped to 0. A shadow falls away from the left side, so its reach there is 0.
  const Case cases[] = {{FlxTextBorderStyle::OUTLINE, 3, 1, 3, 3},
                        {FlxTextBorderStyle::OUTLINE, 3, -1, 3, 3},
                        {FlxTextBorderStyle::OUTLINE_FAST, 2, 1, 2, 2},
                        {FlxTextBorderStyle::SHADOW, 2, 1, 0, 2}};
  for (const Case& c : cases) {
    auto t = text("Border", 20);
    t->setBorderStyle(c.style, FlxColor(0xFF0000FFu), c.size, c.quality);
    const BitmapData& b = pixels(*t);
    Ink all = inkOf(b, ~0u);
    EXPECT_GT(inkOf(b, 0x0000FF).count, 0) << static_cast<int>(c.style);
    // Both texts place their glyphs alike, so the shift of the leftmost ink is the border's reach:
    // 3 columns for an outline of size 3.
    EXPECT_EQ(glyphs.x0 - all.x0, c.reachLeft) << static_cast<int>(c.style);
    EXPECT_EQ(all.y1 - glyphs.y1, c.reachDown) << static_cast<int>(c.style);
    // The text itself is drawn last, in its own place.
    int32_t covered = 0;
    // Looks only at glyph pixels that are opaque white. Soft glyph edges are left out because the
    // border behind them shows through and changes their colour.
    for (int32_t y = 0; y < b.get_height(); ++y)
      for (int32_t x = 0; x < b.get_width(); ++x)
        if (glyphBitmap.getPixel32(x, y) == 0xFFFFFFFFu && b.getPixel32(x, y) != 0xFFFFFFFFu) ++covered;
    EXPECT_EQ(covered, 0) << static_cast<int>(c.style);
  }
}

TEST_F(FlxTextTest, ATranslucentBorderIsCompositedOnce) {
  auto t = text("Haze", 20);
  // The border's alpha is 0x80, about half. Two strokes laid over each other would reach about
  // 0xC0, which the limit of 0x81 below would catch while still allowing one step of rounding.
  t->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor(0x800000FFu), 2);
  const BitmapData& b = pixels(*t);
  int32_t border = 0;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x) {
      uint32_t p = b.getPixel32(x, y);
      // Skips empty pixels and those where the border blends with the white glyphs; pure blue is
      // border alone.
      if ((p & 0xFFFFFF) != 0x0000FF) continue;
      ++border;
      EXPECT_LE(p >> 24, 0x81u) << x << "," << y;  // overlapping strokes do not add up
    }
  // Without this the test would pass if no border had been drawn at all.
  EXPECT_GT(border, 0);
}

// -- Cache ------------------------------------------------------------------------------------

TEST_F(FlxTextTest, ChangingSizesDoNotGrowTheBitmapCache) {
  const size_t before = FlxG::bitmap->_cache.size();
  auto t = text("0");
  for (int i = 0; i < 60; ++i) {
    // Runs from 1 to 20 nines, three times over, so the text both grows and shrinks back. The text
    // must still own just one cache entry at the end.
    t->set_text("Score: " + std::string(static_cast<size_t>(i % 20 + 1), '9'));
    t->draw();
  }
  EXPECT_EQ(FlxG::bitmap->_cache.size(), before + 1);
  // Destroying the text must drop its graphic even though SetUp made graphics persistent by
  // default.
  t->destroy();
  EXPECT_EQ(FlxG::bitmap->_cache.size(), before);
  // A fresh text per judgement leaves nothing behind either.
  for (int i = 0; i < 20; ++i) make<FlxText>(0, 0, 0, "Sick!" + std::to_string(i), 24)->destroy();
  EXPECT_EQ(FlxG::bitmap->_cache.size(), before);
}

// -- By name ---------------------------------------------------------------------------------

TEST_F(FlxTextTest, MembersAreReachableByName) {
  auto t = text("named");
  // A write by name goes through the setter, so get_text sees it at once.
  Reflection::setField(*t, "text", Value("by script"));
  EXPECT_EQ(t->get_text(), "by script");
  Reflection::setField(*t, "size", Value(20));
  EXPECT_EQ(Reflection::getField(*t, "size").asInt(), 20);
  Reflection::setField(*t, "alignment", Value("center"));
  EXPECT_EQ(Reflection::getField(*t, "alignment").asString(), "center");
  // The enum crosses the reflection layer as its integer value.
  Reflection::setField(*t, "borderStyle", Value(static_cast<int32_t>(FlxTextBorderStyle::SHADOW)));
  EXPECT_EQ(t->get_borderStyle(), FlxTextBorderStyle::SHADOW);
  auto f = red();
  Value args[] = {Value(f), Value(1), Value(3)};
  Reflection::callMethod(*t, "addFormat", args);
  EXPECT_EQ(ranges(*t).size(), 1u);
  EXPECT_TRUE(Reflection::getField(*t, "textField").as<platform::display::TextField>());
  // Compared with the text field's own width, not with the 0 given to the constructor.
  EXPECT_EQ(Reflection::getField(*t, "fieldWidth").asFloat(), t->textField->get_width());
}

}  // namespace
