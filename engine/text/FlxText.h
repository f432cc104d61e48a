#pragma once
// A sprite that shows text. It owns a platform text field that lays the text
// out and renders it into the sprite's own bitmap whenever the text or its
// look changed; from then on it draws like any other sprite. Borders (a
// drop shadow or an outline) are the same field drawn several times,
// shifted, in the border colour, before the text itself.
//
// Rendering is lazy: every change raises `_regen`, and the bitmap is rebuilt
// at the next draw or size query. A bitmap is reallocated only when the
// measured size changes; each one has its own "text" cache key and is not
// persistent, so the cache drops it as soon as the sprite moves on to a new
// size (even while graphics are persistent by default).
//
// Per-range formats (`addFormat`, `removeFormat`, `applyMarkup`) count
// positions in Unicode code points, as the text field does. A range that
// could never apply (a start below -1, an end below its start) is refused
// when it is added; markup whose closing marker is missing formats the
// rest of the text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "engine/text/FlxTextFormatRange.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/Ref.h"
#include "platform/text/TextFormat.h"

namespace flixel::graphics::atlas {
class FlxAtlas;
}

namespace flixel::text {

class FlxText : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxText, flixel::FlxSprite)
 public:
  using TextFieldRef = platform::rt::Ref<platform::display::TextField>;
  using FormatRef = platform::rt::Ref<platform::text::TextFormat>;
  using TextFormatRef = platform::rt::Ref<FlxTextFormat>;
  using RangeRef = platform::rt::Ref<FlxTextFormatRange>;
  using MarkerRef = platform::rt::Ref<FlxTextFormatMarkerPair>;

  // Pixels added below the measured text height.
  static constexpr int32_t VERTICAL_GUTTER = 4;
  // A text is drawn into one picture, which is one texture: its sides stay
  // within the texture bound and the field's raster, and its pixels within
  // the raster's (8 MiB, a screen of text twice over). What lies beyond is
  // cut off, said once per text.
  static constexpr double MAX_PICTURE_PIXELS = platform::display::TextField::MAX_RASTER_PIXELS;
  static int32_t maxPictureSide();
  // Sizes past this are held at it: one glyph of it is taller than the
  // screen, and glyphs are rendered whole.
  static constexpr int32_t MAX_SIZE = 2048;
  // The picture of a text measuring `width` x `height`, cut to the bounds.
  struct PictureSize {
    double width = 0, height = 0;
    bool cut = false;
  };
  static PictureSize pictureSize(double width, double height);

  explicit FlxText(double x = 0, double y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
                   int32_t size = 8, bool embeddedFont = true);
  void constructed() override;

  // -- Sprite overrides ------------------------------------------------------------
  void destroy() override;
  void draw() override;
  double get_width() const override;
  double get_height() const override;
  void updateHitbox() override;
  void drawFrame(bool force = false) override;
  void updateColorTransform() override;
  void calcFrame(bool runOnCpp = false) override;
  Color set_color(Color value) override;
  GraphicRef set_graphic(GraphicRef value) override;
  FramesRef set_frames(FramesRef value) override;

  // -- Formats and markup ------------------------------------------------------
  virtual FlxText* applyMarkup(const std::string& input, const std::vector<MarkerRef>& rules);
  FlxText* addFormat(const TextFormatRef& format, int32_t start = -1, int32_t end = -1);
  FlxText* removeFormat(const TextFormatRef& format, std::optional<int32_t> start = std::nullopt,
                        std::optional<int32_t> end = std::nullopt);
  FlxText* clearFormats();
  void applyFormats(const FormatRef& formatAdjusted, bool useBorderColor = false);

  FlxText* setFormat(std::optional<std::string> font = std::nullopt, int32_t size = 8,
                     Color color = Color(0xFFFFFFFFu), std::optional<std::string> alignment = std::nullopt,
                     std::optional<FlxTextBorderStyle> borderStyle = std::nullopt,
                     Color borderColor = Color(0x00000000u), bool embeddedFont = true);
  FlxText* setBorderStyle(FlxTextBorderStyle style, Color color = Color(0x00000000u), double size = 1,
                          double quality = 1);
  // Renders the text and packs its pixels into the atlas under the
  // graphic's key; the text then shows the packed copy. False when the
  // atlas has no room.
  bool stampOnAtlas(const platform::rt::Ref<flixel::graphics::atlas::FlxAtlas>& atlas);

  // -- Properties -------------------------------------------------------------------
  const std::string& get_text() const { return text; }
  virtual std::string set_text(const std::string& value);
  int32_t get_size() const;
  virtual int32_t set_size(int32_t value);
  const std::string& get_font() const { return _font; }
  // An asset id of a font file, a family name, or empty for the default.
  std::string set_font(const std::optional<std::string>& value);
  std::string get_systemFont() const;
  std::string set_systemFont(const std::string& value);
  bool get_embedded();
  bool get_bold() const;
  bool set_bold(bool value);
  bool get_italic() const;
  bool set_italic(bool value);
  bool get_wordWrap() const;
  bool set_wordWrap(bool value);
  std::string get_alignment() const;
  std::string set_alignment(const std::optional<std::string>& value);
  double get_fieldWidth() const;
  double set_fieldWidth(double value);
  bool get_autoSize() const;
  bool set_autoSize(bool value);
  FlxTextBorderStyle get_borderStyle() const { return borderStyle; }
  FlxTextBorderStyle set_borderStyle(FlxTextBorderStyle value);
  Color get_borderColor() const { return borderColor; }
  Color set_borderColor(Color value);
  double get_borderSize() const { return borderSize; }
  double set_borderSize(double value);
  double get_borderQuality() const { return borderQuality; }
  double set_borderQuality(double value);
  const TextFieldRef& get_textField() const { return textField; }
  const PointRef& get_shadowOffset() const { return shadowOffset; }
  const std::vector<RangeRef>& get_formatRanges() const { return _formatRanges; }
  bool get_regen() const { return _regen; }

  // -- State ----------------------------------------------------------------------------
  std::string text;
  FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE;
  Color borderColor = Color(0x00000000u);
  double borderSize = 1;
  double borderQuality = 1;
  TextFieldRef textField;
  PointRef shadowOffset;

 protected:
  void regenGraphic();
  // Asked before a picture of a new size is made; a text that answers false
  // keeps the picture it has (one whose pixels are counted somewhere).
  virtual bool admitPicture(int32_t width, int32_t height) {
    (void)width;
    (void)height;
    return true;
  }
  void applyBorderStyle();
  void applyBorderTransparency();
  void updateDefaultFormat();
  void drawTextFieldTo(platform::display::BitmapData* target);
  void copyTextWithOffset(double dx, double dy);
  static void copyTextFormat(const platform::text::TextFormat& from, platform::text::TextFormat& to,
                             bool withAlign = true);
  FormatRef dtfCopy() const;

  FormatRef _defaultFormat;
  FormatRef _formatAdjusted;
  std::vector<RangeRef> _formatRanges;
  std::string _font;
  bool _regen = true;
  bool _saidCut = false;
  platform::rt::Ref<platform::display::BitmapData> _borderPixels;
  platform::rt::Ref<platform::geom::ColorTransform> _borderColorTransform;
  bool _hasBorderAlpha = false;

 private:
  RangeRef addRange(const TextFormatRef& format, int32_t start, int32_t end);
  void sortRanges();

  // Constructor arguments, used by `constructed`.
  double _initFieldWidth;
  std::optional<std::string> _initText;
  int32_t _initSize;
  bool _initEmbedded;
};

}  // namespace flixel::text
