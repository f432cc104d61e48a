#pragma once
// Lines and glyph positions of a formatted text, and its rasterising. A text
// field keeps one layout: what it reports (line count, text size) and what
// it draws come from the same lines.
//
// Lines break at "\n"; with a wrap width they also break after the last
// space that keeps the line within the width (a word longer than the width
// breaks between characters). Trailing spaces hang past the width and do not
// count in a line's width. A line is as tall as its tallest face (ascent
// plus descent); the leading of a line's characters goes below it, except
// below the last line.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextFormatAlign.h"

namespace platform::display {
class BitmapData;
}

namespace platform::text {

// The resolved look of one character.
struct CharStyle {
  int32_t font = 0;  // FontLibrary family id
  double size = 12;
  uint32_t color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int32_t leading = 0;
  TextFormatAlign align = TextFormatAlign::LEFT;
};

class TextLayout {
 public:
  // Space between the field's edges and its text, on every side.
  static constexpr double GUTTER = 2;

  struct Line {
    int32_t begin = 0;  // first character
    int32_t end = 0;    // past the last character, the line break excluded
    double width = 0;   // without trailing spaces
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double top = 0;  // from the text's top
    double x = 0;    // left edge in the field, set by place()
    TextFormatAlign align = TextFormatAlign::LEFT;
    bool lastOfParagraph = true;
    double spaceExtra = 0;  // added to each space when justified, set by place()
  };

  // Breaks the text into lines; wrapWidth <= 0 means no wrapping.
  void build(const std::u32string& chars, const std::vector<CharStyle>& styles, double wrapWidth);
  // Positions the lines in a field of that width.
  void place(double fieldWidth);
  // Draws the placed text (the same characters and styles) into the
  // bitmap, straight ARGB, source over.
  void rasterise(const std::u32string& chars, const std::vector<CharStyle>& styles,
                 display::BitmapData& target) const;

  const std::vector<Line>& lines() const { return _lines; }
  double textWidth() const { return _textWidth; }
  double textHeight() const { return _textHeight; }

 private:
  struct Glyph {
    FontFace* face = nullptr;
    char32_t code = 0;
    double advance = 0;
  };

  void measure(Line& line, const std::u32string& chars, const std::vector<CharStyle>& styles) const;

  std::vector<Glyph> _glyphs;  // one per character
  std::vector<Line> _lines;
  double _textWidth = 0;
  double _textHeight = 0;
};

}  // namespace platform::text
