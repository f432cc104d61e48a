#pragma once
// A display object that shows formatted text, laid out and rasterised with
// FreeType (platform/text). Each character has its own format; `text`
// assignments give every character the default format.
//
// `text` reads back normalised: line breaks "\r\n" and "\r" become "\n".
// Positions and lengths count Unicode code points.
//
// The field is a box of `width` x `height` (its own pixels, before scaling);
// the text sits 2 pixels inside it (TextLayout::GUTTER) and is clipped to
// it. With autoSize LEFT the height follows the text, and the width too
// unless the text wraps. `selectable` and `sharpness` are kept for callers
// but change nothing: the field never takes input, and glyphs are always
// antialiased.
//
// One layout serves everything the field reports and draws: `numLines`, the
// text size, CPU drawing (BitmapData.draw) and the GL display-list renderer.
// The rasterised text is kept in `rasterBitmap()` until the text, a format or
// the size change.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform::display {

class TextField : public DisplayObject {
  RT_DECLARE_CLASS(TextField, DisplayObject)
 public:
  using TextFormat = platform::text::TextFormat;
  using FormatRef = platform::rt::Ref<TextFormat>;

  TextField();

  std::string get_text() const;
  std::string set_text(const std::string& value);
  // set_text, telling whether the characters differ from before; builds no
  // string to compare.
  bool replaceText(const std::string& value);
  // A field holds at most this many characters (each costs some 70 bytes
  // laid out, and far fewer fit its largest raster); the rest is left out.
  static constexpr size_t MAX_CHARACTERS = size_t{1} << 17;
  int32_t get_length() const { return static_cast<int32_t>(_chars.size()); }

  // The default format's colour; setting it recolours the whole text.
  uint32_t get_textColor() const;
  uint32_t set_textColor(uint32_t value);

  // A copy of the format new text takes; setting merges the set fields.
  FormatRef get_defaultTextFormat() const;
  FormatRef set_defaultTextFormat(const FormatRef& value);

  // Applies the set fields of `format` to [begin, end): begin -1 is the
  // whole text; end -1 with a real begin is the one character at begin;
  // begin == end changes nothing. Any other begin below 0, an end below the
  // begin, a begin at or past the length or an end past it throws a
  // RangeError.
  void setTextFormat(const FormatRef& format, int32_t begin = -1, int32_t end = -1);
  // The format of [begin, end) by the same rules: fields that differ across
  // the range are unset. The default format for an empty range.
  FormatRef getTextFormat(int32_t begin = -1, int32_t end = -1) const;

  double get_width() const;
  double set_width(double value);
  double get_height() const;
  double set_height(double value);
  double get_textWidth() const;
  double get_textHeight() const;
  // The laid-out lines at the current width (at least 1).
  int32_t get_numLines() const;

  bool get_wordWrap() const { return _wordWrap; }
  bool set_wordWrap(bool value);
  bool get_multiline() const { return _multiline; }
  bool set_multiline(bool value) { return _multiline = value; }
  platform::text::TextFieldAutoSize get_autoSize() const { return _autoSize; }
  platform::text::TextFieldAutoSize set_autoSize(platform::text::TextFieldAutoSize value);
  bool get_embedFonts() const { return _embedFonts; }
  bool set_embedFonts(bool value) { return _embedFonts = value; }
  bool get_selectable() const { return _selectable; }
  bool set_selectable(bool value) { return _selectable = value; }
  double get_sharpness() const { return _sharpness; }
  double set_sharpness(double value) { return _sharpness = value; }

  // The text as drawn, in the field's own pixels; null for an empty box.
  // A box past these bounds is drawn cut to them (its top left part).
  static constexpr int32_t MAX_RASTER_SIDE = 8192;
  static constexpr double MAX_RASTER_PIXELS = 2.0 * 1024 * 1024;
  const BitmapData* rasterBitmap() const;

  void renderContent(BitmapData& target, const DrawState& state) const override;
  void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const override;

 private:
  platform::text::CharStyle resolve(const TextFormat& format, platform::text::CharStyle base) const;
  // The range [begin, end) the index rules give; false for no characters.
  bool rangeOf(int32_t begin, int32_t end, int32_t& from, int32_t& to) const;
  void changed() { _layoutDirty = _rasterDirty = true; }
  void ensureLayout() const;

  std::u32string _chars;
  std::u32string _decoded;  // replaceText's scratch, kept for its room
  std::vector<platform::text::CharStyle> _styles;
  FormatRef _defaultFormat;
  platform::text::CharStyle _defaultStyle;

  mutable double _width = 100;
  mutable double _height = 100;
  bool _wordWrap = false;
  bool _multiline = false;
  platform::text::TextFieldAutoSize _autoSize = platform::text::TextFieldAutoSize::NONE;
  bool _embedFonts = false;
  bool _selectable = true;
  double _sharpness = 0;

  mutable platform::text::TextLayout _layout;
  mutable bool _layoutDirty = true;
  mutable bool _rasterDirty = true;
  mutable platform::rt::Ref<BitmapData> _raster;
};

}  // namespace platform::display
