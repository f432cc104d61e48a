/*
 * Turns characters and their styles into lines, places the lines in a field and draws them into a
 * bitmap. build() comes first: it stores a face and an advance per character, cuts the lines and
 * measures them. place() then sets each line's x and space stretch, and rasterise() walks the same
 * lines with a pen. Stored glyphs are found by character index, so rasterise() needs the
 * characters and styles build() was given, and a new build() needs a new place().
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelBlend.h"

namespace platform::text {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kTab = U'\t';
constexpr char32_t kNewline = U'\n';
constexpr int kTabSpaces = 4;

bool isControl(char32_t c) { return c < 32 || c == 127; }

}  // namespace

// Expects a style for each character, as styles are read by character index. An empty text returns
// early with no lines and a text size of zero.
void TextLayout::build(const std::u32string& chars, const std::vector<CharStyle>& styles, double wrapWidth) {
  const auto n = static_cast<int32_t>(chars.size());
  FontLibrary& fonts = FontLibrary::instance();
  _glyphs.assign(chars.size(), Glyph{});
  for (int32_t i = 0; i < n; ++i) {
    const CharStyle& st = styles[static_cast<size_t>(i)];
    Glyph& g = _glyphs[static_cast<size_t>(i)];
    g.face = fonts.face(st.font, st.bold, st.italic);
    g.code = chars[static_cast<size_t>(i)];
    auto advanceOf = [&](char32_t c) {
      // Without a face a character still takes up room: half the size, rounded, so 6 pixels at
      // size 12.
      return g.face ? static_cast<double>(g.face->advance(c, st.size)) : std::round(st.size * 0.5);
    };
    if (g.code == kNewline) g.advance = 0;
    else if (g.code == kTab) g.advance = advanceOf(kSpace) * kTabSpaces;
    else g.advance = advanceOf(g.code);
  }

  _lines.clear();
  _textWidth = _textHeight = 0;
  if (n == 0) return;
  const bool wrap = wrapWidth > 0;
  int32_t p = 0;
  // p may equal n: for "a\n" the first pass covers the "a", then p is 2 and a second pass adds the
  // empty last line.
  while (p <= n) {
    int32_t q = p;
    while (q < n && chars[static_cast<size_t>(q)] != kNewline) ++q;
    TextFormatAlign align = p < n ? styles[static_cast<size_t>(p)].align
                                  : (n > 0 ? styles[static_cast<size_t>(n - 1)].align : TextFormatAlign::LEFT);
    int32_t start = p;
    // The body runs before the test, so an empty paragraph still gets its one line.
    do {
      double width = 0;
      int32_t lastBreak = -1;
      int32_t j = start;
      // The j > start test below gives a wrapped line at least one character; without it a glyph
      // wider than wrapWidth would never be passed.
      for (; j < q; ++j) {
        char32_t c = chars[static_cast<size_t>(j)];
        double w = width + _glyphs[static_cast<size_t>(j)].advance;
        // Spaces hang past the edge; anything else that crosses it breaks.
        if (wrap && j > start && c != kSpace && w > wrapWidth) break;
        width = w;
        if (c == kSpace) lastBreak = j + 1;
      }
      // With each advance 10 and a wrap width of 50, "ab cdef" reaches 60 at the "e". lastBreak is
      // 3, so this line is "ab " and the next starts at the "c".
      int32_t end = j < q ? (lastBreak > start ? lastBreak : j) : q;
      Line line;
      line.begin = start;
      line.end = end;
      line.align = align;
      line.lastOfParagraph = end == q;
      measure(line, chars, styles);
      _lines.push_back(line);
      start = end;
    } while (start < q);
    if (q >= n) break;
    p = q + 1;
    // A text ending in a line break ends with an empty line.
  }

  for (size_t i = 0; i < _lines.size(); ++i) {
    Line& line = _lines[i];
    line.top = _textHeight;
    _textHeight += line.ascent + line.descent;
    if (i + 1 < _lines.size()) _textHeight += line.leading;
    _textWidth = std::max(_textWidth, line.width);
  }
}

void TextLayout::measure(Line& line, const std::u32string& chars, const std::vector<CharStyle>& styles) const {
  int32_t visibleEnd = line.end;
  while (visibleEnd > line.begin && chars[static_cast<size_t>(visibleEnd - 1)] == kSpace) --visibleEnd;
  line.width = 0;
  for (int32_t j = line.begin; j < visibleEnd; ++j) line.width += _glyphs[static_cast<size_t>(j)].advance;

  // An empty line takes the look of the line break before it.
  int32_t first = line.begin, last = line.end;
  if (first == last) {
    // In mid-text, begin is the index of the empty line's own break. After a final break it is one
    // past the text, hence the step back to the last character.
    first = std::min<int32_t>(first, static_cast<int32_t>(chars.size()) - 1);
    last = first + 1;
  }
  // Starting from 0 makes a negative leading count as none, so line tops never move back up and
  // rasterise() can stop at the first line below the target.
  line.ascent = line.descent = line.leading = 0;
  for (int32_t j = first; j < last; ++j) {
    const CharStyle& st = styles[static_cast<size_t>(j)];
    FontFace* face = _glyphs[static_cast<size_t>(j)].face;
    double ascent = face ? face->metrics(st.size).ascent : std::ceil(st.size * 0.9);
    double descent = face ? face->metrics(st.size).descent : std::ceil(st.size * 0.25);
    line.ascent = std::max(line.ascent, ascent);
    line.descent = std::max(line.descent, descent);
    line.leading = std::max(line.leading, static_cast<double>(st.leading));
  }
}

void TextLayout::place(double fieldWidth) {
  const double room = fieldWidth - 2 * GUTTER;
  for (Line& line : _lines) {
    // A line wider than the room has no spare and starts at the gutter, whatever its alignment.
    double spare = std::max(0.0, room - line.width);
    line.spaceExtra = 0;
    switch (line.align) {
      case TextFormatAlign::CENTER: line.x = GUTTER + std::floor(spare / 2); break;
      case TextFormatAlign::RIGHT: line.x = GUTTER + std::floor(spare); break;
      case TextFormatAlign::JUSTIFY: {
        line.x = GUTTER;
        if (line.lastOfParagraph) break;
        int32_t spaces = 0, visibleEnd = line.end;
        while (visibleEnd > line.begin && _glyphs[static_cast<size_t>(visibleEnd - 1)].code == kSpace) --visibleEnd;
        for (int32_t j = line.begin; j < visibleEnd; ++j)
          if (_glyphs[static_cast<size_t>(j)].code == kSpace) ++spaces;
        if (spaces > 0) line.spaceExtra = spare / spaces;
        break;
      }
      case TextFormatAlign::LEFT: line.x = GUTTER; break;
    }
  }
}

void TextLayout::rasterise(const std::u32string& chars, const std::vector<CharStyle>& styles,
                           display::BitmapData& target) const {
  const int32_t w = target.get_width(), h = target.get_height();
  if (w <= 0 || h <= 0 || _lines.empty()) return;
  std::span<uint32_t> pixels = target.writablePixels();
  auto blendAt = [&](int32_t x, int32_t y, uint32_t rgb, uint32_t coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h || coverage == 0) return;
    uint32_t& d = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    d = display::PixelBlend::over((coverage << 24) | (rgb & 0xFFFFFFu), d);
  };

  for (const Line& line : _lines) {
    // Lines and glyphs wholly outside the target are never rendered: a text
    // far larger than its picture costs what it shows.
    if (GUTTER + line.top >= h) break;
    const int32_t baseline = static_cast<int32_t>(std::lround(GUTTER + line.top + line.ascent));
    if (baseline + line.descent < 0) continue;
    double pen = line.x;
    for (int32_t j = line.begin; j < line.end; ++j) {
      const Glyph& g = _glyphs[static_cast<size_t>(j)];
      const CharStyle& st = styles[static_cast<size_t>(j)];
      const char32_t c = chars[static_cast<size_t>(j)];
      const auto penX = static_cast<int32_t>(std::lround(pen));
      // One font size of slack on both sides, since a glyph can reach past its own pen position
      // and advance.
      const bool inside = pen - st.size < w && pen + g.advance + st.size >= 0;
      if (inside && g.face && !isControl(c) && c != kSpace) {
        const GlyphImage& image = g.face->glyph(c, st.size);
        const int32_t left = penX + image.left, top = baseline - image.top;
        // Clips the glyph to the target before the loops: with left at -3, drawing starts at image
        // column 3.
        const int32_t fromY = std::max(0, -top), toY = std::min(image.rows, h - top);
        const int32_t fromX = std::max(0, -left), toX = std::min(image.width, w - left);
        for (int32_t y = fromY; y < toY; ++y)
          for (int32_t x = fromX; x < toX; ++x)
            blendAt(left + x, top + y, st.color,
                    image.coverage[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)]);
      }
      double advance = g.advance + (c == kSpace ? line.spaceExtra : 0);
      if (st.underline) {
        // Size 32 gives 2 pixels; small text still gets 1.
        const int32_t thickness = std::max(1, static_cast<int32_t>(std::lround(st.size / 16)));
        // The next character's penX rounds this same sum, so the underlines of neighbours meet
        // without a gap.
        const auto x1 = static_cast<int32_t>(std::lround(pen + advance));
        for (int32_t y = baseline + 1; y < baseline + 1 + thickness; ++y)
          for (int32_t x = penX; x < x1; ++x) blendAt(x, y, st.color, 255);
      }
      pen += advance;
    }
  }
}

}  // namespace platform::text
