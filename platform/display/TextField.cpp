/*
 * Keeps text as code points with one style for each, and turns them into a layout and then a
 * bitmap only when asked. Setters that affect the look mark both as stale through changed();
 * getters and drawing call ensureLayout(), and rasterBitmap() redraws if needed. The characters
 * and styles must keep equal lengths, since they are indexed together. Const getters may therefore
 * update the mutable size, layout and raster.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/RangeError.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/FontLibrary.h"

namespace platform::display {

using platform::rt::make;
using platform::rt::Ref;
using platform::text::CharStyle;
using platform::text::FontLibrary;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormatAlign;
using platform::text::TextLayout;

namespace {


// Code points of UTF-8 text; a broken sequence reads as U+FFFD. Line breaks
// "\r\n" and "\r" become "\n".
// Into `out`, keeping its room: a text set every second (a clock) then
// allocates nothing. At most `most` code points; the rest is left out.
void decodeText(const std::string& s, std::u32string& out, size_t most) {
  out.clear();
  // Each byte yields at most one code point, so this room is enough and the loop never has to grow
  // it.
  out.reserve(std::min(s.size(), most));
  for (size_t i = 0; i < s.size() && out.size() < most;) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t code = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      code = b;
    } else {
      // The lead byte gives the sequence length, and 0 marks a byte that cannot lead. For C3 A9
      // the length is 2, the mask 0xFF >> 3 keeps 3 from the lead, and (3 << 6) | 0x29 gives
      // U+00E9.
      size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
      if (need && i + need <= s.size()) {
        char32_t c = b & (0xFF >> (need + 1));
        bool ok = true;
        for (size_t k = 1; k < need; ++k) {
          auto cb = static_cast<unsigned char>(s[i + k]);
          if ((cb & 0xC0) != 0x80) ok = false;
          c = (c << 6) | (cb & 0x3F);
        }
        // On a broken sequence len stays 1, so only the lead byte is replaced and decoding resumes
        // at the very next byte.
        if (ok) {
          code = c;
          len = need;
        }
      }
    }
    i += len;
    if (code == U'\r') {
      // i already points past the "\r", so a following "\n" is swallowed and the pair counts as
      // one character.
      if (i < s.size() && s[i] == '\n') ++i;
      code = U'\n';
    }
    out.push_back(code);
  }
}

std::string encodeText(const std::u32string& chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

TextField::TextField()
    : _defaultFormat(make<TextFormat>(std::string(FontLibrary::DEFAULT_FAMILY), 12.0, 0u, false, false, false,
                                      std::string(), std::string(), TextFormatAlign::LEFT, 0)) {
  // The default format sets every field resolve() reads, so nothing of the blank base style
  // remains.
  _defaultStyle = resolve(*_defaultFormat, CharStyle{});
}

// Lays the set fields of a format over a base style; unset fields keep the base's value. This is
// how a partial format changes, say, only the colour.
CharStyle TextField::resolve(const TextFormat& f, CharStyle s) const {
  if (f.font) s.font = FontLibrary::instance().familyId(*f.font);
  // NaN reads as 0; a glyph of more than the raster's side would never show whole.
  if (f.size) s.size = std::clamp(*f.size == *f.size ? *f.size : 0.0, 0.0, static_cast<double>(MAX_RASTER_SIDE));
  if (f.color) s.color = *f.color & 0xFFFFFFu;
  if (f.bold) s.bold = *f.bold;
  if (f.italic) s.italic = *f.italic;
  if (f.underline) s.underline = *f.underline;
  if (f.align) s.align = *f.align;
  if (f.leading) s.leading = *f.leading;
  return s;
}

// -- Text and formats ------------------------------------------------------------

std::string TextField::get_text() const { return encodeText(_chars); }

std::string TextField::set_text(const std::string& value) {
  replaceText(value);
  return value;
}

bool TextField::replaceText(const std::string& value) {
  decodeText(value, _decoded, MAX_CHARACTERS);
  const bool differs = _decoded != _chars;
  // The swap leaves the old text's buffer in _decoded, where the next call reuses it. The
  // comparison must come before it.
  _chars.swap(_decoded);
  // Earlier per-character formats are dropped even when the text is the same, which is why
  // changed() is called regardless of `differs`.
  _styles.assign(_chars.size(), _defaultStyle);
  changed();
  return differs;
}

uint32_t TextField::get_textColor() const { return _defaultFormat->color.value_or(0); }

uint32_t TextField::set_textColor(uint32_t value) {
  // The format, the resolved default style and the existing characters each hold a colour, so all
  // three are updated together.
  _defaultFormat->color = value & 0xFFFFFFu;
  _defaultStyle.color = value & 0xFFFFFFu;
  for (CharStyle& s : _styles) s.color = value & 0xFFFFFFu;
  changed();
  return value;
}

// A clone, so that a caller editing the result cannot alter the field's default unnoticed.
TextField::FormatRef TextField::get_defaultTextFormat() const { return _defaultFormat->clone(); }

TextField::FormatRef TextField::set_defaultTextFormat(const FormatRef& value) {
  if (!value) return value;
  _defaultFormat->merge(*value);
  // Characters already present keep their styles, so the layout stays valid and changed() is not
  // needed.
  _defaultStyle = resolve(*_defaultFormat, _defaultStyle);
  return value;
}

bool TextField::rangeOf(int32_t begin, int32_t end, int32_t& from, int32_t& to) const {
  const auto length = static_cast<int32_t>(_chars.size());
  // With begin -1 the end is ignored altogether.
  if (begin == -1) {
    from = 0;
    to = length;
    return length > 0;
  }
  // In a text of 5 characters, begin 4 with end -1 becomes [4, 5), while begin 5 becomes [5, 6)
  // and throws below.
  if (end == -1) end = begin + 1;
  // Tested before the bounds, so an empty range such as (9, 9) never throws, even past the end of
  // the text.
  if (begin == end) return false;
  if (begin < 0 || end < begin || begin >= length || end > length)
    throw RangeError("The supplied index is out of bounds.");
  from = begin;
  to = end;
  return true;
}

void TextField::setTextFormat(const FormatRef& format, int32_t begin, int32_t end) {
  int32_t from = 0, to = 0;
  // The range is checked first, so bad indices throw even when the format is null.
  if (!rangeOf(begin, end, from, to) || !format) return;
  for (int32_t i = from; i < to; ++i) _styles[static_cast<size_t>(i)] = resolve(*format, _styles[static_cast<size_t>(i)]);
  changed();
}

TextField::FormatRef TextField::getTextFormat(int32_t begin, int32_t end) const {
  int32_t from = 0, to = 0;
  if (!rangeOf(begin, end, from, to)) return get_defaultTextFormat();
  const CharStyle& first = _styles[static_cast<size_t>(from)];
  // Starts from the first character's style; the loop then unsets each field in which a later
  // character differs. Styles carry no url or target, so those come from the default format.
  auto out = make<TextFormat>(FontLibrary::instance().familyName(first.font), first.size, first.color, first.bold,
                              first.italic, first.underline, _defaultFormat->url, _defaultFormat->target, first.align,
                              first.leading);
  for (int32_t i = from + 1; i < to; ++i) {
    const CharStyle& s = _styles[static_cast<size_t>(i)];
    if (s.font != first.font) out->font.reset();
    if (s.size != first.size) out->size.reset();
    if (s.color != first.color) out->color.reset();
    if (s.bold != first.bold) out->bold.reset();
    if (s.italic != first.italic) out->italic.reset();
    if (s.underline != first.underline) out->underline.reset();
    if (s.align != first.align) out->align.reset();
    if (s.leading != first.leading) out->leading.reset();
  }
  return out;
}

// -- Geometry ---------------------------------------------------------------------

void TextField::ensureLayout() const {
  if (!_layoutDirty) return;
  // The gutter is taken off both sides: a width of 100 leaves 96 for the text. The floor of 1
  // keeps a very narrow wrapping field from passing 0, the value used when not wrapping.
  const double wrapWidth = _wordWrap ? std::max(1.0, _width - 2 * TextLayout::GUTTER) : 0;
  _layout.build(_chars, _styles, wrapWidth);
  // Auto-sizing writes the measured size into _width and _height, replacing what the setters
  // stored. A wrapping field keeps its width, because the lines were just built for it.
  if (_autoSize == TextFieldAutoSize::LEFT) {
    if (!_wordWrap) _width = _layout.textWidth() + 2 * TextLayout::GUTTER;
    _height = _layout.textHeight() + 2 * TextLayout::GUTTER;
  }
  // Placing comes after auto-sizing because it needs the final width.
  _layout.place(_width);
  _layoutDirty = false;
}

double TextField::get_width() const {
  // The width may depend on the text under auto-size, so a pending layout must run before it is
  // read.
  ensureLayout();
  return _width;
}

double TextField::set_width(double value) {
  // Negative, infinite and NaN values are stored as 0, yet the setter returns the value it was
  // given.
  _width = std::isfinite(value) ? std::max(0.0, value) : 0;
  changed();
  return value;
}

double TextField::get_height() const {
  ensureLayout();
  return _height;
}

double TextField::set_height(double value) {
  _height = std::isfinite(value) ? std::max(0.0, value) : 0;
  changed();
  return value;
}

double TextField::get_textWidth() const {
  ensureLayout();
  return _layout.textWidth();
}

double TextField::get_textHeight() const {
  ensureLayout();
  return _layout.textHeight();
}

int32_t TextField::get_numLines() const {
  ensureLayout();
  // The floor keeps the count at 1 even when the layout has no lines.
  return std::max<int32_t>(1, static_cast<int32_t>(_layout.lines().size()));
}

bool TextField::set_wordWrap(bool value) {
  // changed() only sets flags, so calling it before the new value is stored does no harm; no
  // layout runs in between.
  if (value != _wordWrap) changed();
  return _wordWrap = value;
}

TextFieldAutoSize TextField::set_autoSize(TextFieldAutoSize value) {
  if (value != _autoSize) changed();
  return _autoSize = value;
}

// -- Drawing ----------------------------------------------------------------------

const BitmapData* TextField::rasterBitmap() const {
  // Must precede the size calculation, since auto-size may still change _width and _height.
  ensureLayout();
  if (!_rasterDirty) return _raster.get();
  _rasterDirty = false;
  // Fractions round up so that a partly covered last pixel is kept: 100.2 gives 101.
  const auto w = static_cast<int32_t>(std::min<double>(std::ceil(_width), MAX_RASTER_SIDE));
  auto h = static_cast<int32_t>(std::min<double>(std::ceil(_height), MAX_RASTER_SIDE));
  // The width stays, so the text's start shows; its lines are cut from below.
  if (w > 0 && static_cast<double>(w) * h > MAX_RASTER_PIXELS)
    h = static_cast<int32_t>(MAX_RASTER_PIXELS / static_cast<double>(w));
  if (w <= 0 || h <= 0) {
    _raster = nullptr;
    return nullptr;
  }
  if (!_raster || _raster->get_width() != w || _raster->get_height() != h) {
    _raster = make<BitmapData>(w, h, true, 0u);
  } else {
    // A bitmap of the right size is reused, so the old glyphs have to be cleared to transparent
    // before the new ones are drawn.
    std::span<uint32_t> pixels = _raster->writablePixels();
    std::fill(pixels.begin(), pixels.end(), 0u);
  }
  _layout.rasterise(_chars, _styles, *_raster);
  return _raster.get();
}

void TextField::renderContent(BitmapData& target, const DrawState& state) const {
  // An empty box gives no raster and draws nothing.
  if (const BitmapData* raster = rasterBitmap()) target.drawBitmapWith(*raster, state);
}

void TextField::accumulateBounds(const geom::Matrix& toTarget, bool, BoundsBox& box) const {
  ensureLayout();
  // The bounds are the whole box, not the ink of the text, and they are not cut to the raster
  // limits.
  box.addTransformed(toTarget, 0, 0, _width, _height);
}

}  // namespace platform::display

RT_REFLECT(platform::display::TextField, "openfl.text.TextField") {
  using platform::rt::Value;
  using T = platform::display::TextField;
  c.constructor<>();
  c.property("text", &T::get_text, &T::set_text);
  c.property("length", &T::get_length);
  c.property("textColor", &T::get_textColor, &T::set_textColor);
  c.property("defaultTextFormat", &T::get_defaultTextFormat, &T::set_defaultTextFormat);
  c.property("width", &T::get_width, &T::set_width);
  c.property("height", &T::get_height, &T::set_height);
  c.property("textWidth", &T::get_textWidth);
  c.property("textHeight", &T::get_textHeight);
  c.property("numLines", &T::get_numLines);
  c.property("wordWrap", &T::get_wordWrap, &T::set_wordWrap);
  c.property("multiline", &T::get_multiline, &T::set_multiline);
  c.property("autoSize", &T::get_autoSize, &T::set_autoSize);
  c.property("embedFonts", &T::get_embedFonts, &T::set_embedFonts);
  c.property("selectable", &T::get_selectable, &T::set_selectable);
  c.property("sharpness", &T::get_sharpness, &T::set_sharpness);
  // A script that leaves out both indices gets -1 for each, which rangeOf() takes as the whole
  // text, matching the C++ defaults.
  c.method("setTextFormat", &T::setTextFormat, {Value(-1), Value(-1)});
  c.method("getTextFormat", &T::getTextFormat, {Value(-1), Value(-1)});
}
