/*
 * Draws a text field into the sprite's own bitmap and redraws it when a change has marked it
 * stale. Setters write to the field or to _defaultFormat and raise _regen; drawing, the size
 * getters and updateHitbox go through regenGraphic, which works while _regen is set and then
 * clears it. A render resizes or clears the bitmap, paints the border copies and then the text
 * over them. Range formats are kept in _formatRanges, and applyFormats lays them over the default
 * format when rendering.
 */
#include "engine/text/FlxText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "platform/assets/Assets.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

namespace flixel::text {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;
using flixel::util::FlxUnicodeUtil;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;

// Keeps the arguments for constructed(), which builds the field and makes the first render.
FlxText::FlxText(double x, double y, double fieldWidth, std::optional<std::string> textA, int32_t size,
                 bool embeddedFont)
    : FlxSprite(x, y),
      _initFieldWidth(fieldWidth),
      _initText(std::move(textA)),
      _initSize(size),
      _initEmbedded(embeddedFont) {}

void FlxText::constructed() {
  FlxSprite::constructed();
  // An empty text keeps one space in the field, so it still measures a line.
  std::string shown = " ";
  if (_initText && !_initText->empty()) shown = text = *_initText;
  else text = "";
  textField = make<platform::display::TextField>();
  textField->set_selectable(false);
  textField->set_multiline(true);
  textField->set_wordWrap(true);
  // Must exist before set_font, which writes the family into it and passes it on to the field.
  _defaultFormat = make<TextFormat>(std::nullopt, static_cast<double>(std::min(_initSize, MAX_SIZE)), 0xFFFFFFu);
  set_font(flixel::system::FlxAssets::FONT_DEFAULT);
  _formatAdjusted = make<TextFormat>();
  textField->set_defaultTextFormat(_defaultFormat);
  textField->set_text(shown);
  set_fieldWidth(_initFieldWidth);
  // Comes after set_font, which switches embedded fonts on; set earlier, the caller's choice would
  // be lost.
  textField->set_embedFonts(_initEmbedded);
  textField->set_sharpness(100);
  textField->set_height(10);
  set_allowCollisions(0);
  set_moves(false);
  drawFrame();
  shadowOffset = FlxPoint::get(1, 1);
}

void FlxText::destroy() {
  // Dropped first: without a field regenGraphic and calcFrame return at once, so nothing is
  // rendered should the base class's teardown reach them.
  textField = nullptr;
  _font.clear();
  _defaultFormat = nullptr;
  _formatAdjusted = nullptr;
  shadowOffset = FlxDestroyUtil::put(shadowOffset);
  FlxSprite::destroy();
}

// -- Sprite overrides ----------------------------------------------------------------

void FlxText::draw() {
  // Pending changes are rendered here at the latest, so several setters called within one frame
  // cost one render.
  regenGraphic();
  FlxSprite::draw();
}

// The size is known only once the text is rendered, so a const getter may have to render first;
// the cast allows that. The same holds for get_height.
double FlxText::get_width() const {
  const_cast<FlxText*>(this)->regenGraphic();
  return FlxSprite::get_width();
}

double FlxText::get_height() const {
  const_cast<FlxText*>(this)->regenGraphic();
  return FlxSprite::get_height();
}

void FlxText::updateHitbox() {
  // The hitbox is taken from the current text, not from the picture of the previous one.
  regenGraphic();
  FlxSprite::updateHitbox();
}

void FlxText::drawFrame(bool force) {
  // force is remembered in _regen, so it causes a full render of the text, and a pending change in
  // turn forces the base class.
  _regen = _regen || force;
  FlxSprite::drawFrame(_regen);
}

void FlxText::updateColorTransform() {
  if (!colorTransform) colorTransform = make<platform::geom::ColorTransform>();
  // The text colour is in the bitmap; only alpha is applied when drawing.
  if (alpha != 1) {
    colorTransform->alphaMultiplier = alpha;
    useColorTransform = true;
  } else {
    // Reset as well as switched off, so the transform does not keep the alpha of an earlier fade.
    colorTransform->alphaMultiplier = 1;
    useColorTransform = false;
  }
  dirty = true;
}

void FlxText::calcFrame(bool runOnCpp) {
  // The field is still null while FlxSprite::constructed runs, and again after destroy.
  if (!textField) return;
  // With tile rendering the frame's pixels are computed only on explicit request through runOnCpp.
  if (FlxG::renderTile && !runOnCpp) return;
  regenGraphic();
  FlxSprite::calcFrame(runOnCpp);
}

// The comparison leaves out the top byte: setting 0x80FF0000 on a text that is 0xFFFF0000 finds
// the same RGB, keeps the old colour and renders nothing.
FlxText::Color FlxText::set_color(Color value) {
  const uint32_t rgb = value.bits() & 0xFFFFFFu;
  if (_defaultFormat->color == rgb) return color;
  _defaultFormat->color = rgb;
  color = value;
  updateDefaultFormat();
  return color;
}

FlxText::GraphicRef FlxText::set_graphic(GraphicRef value) {
  // Held across the base call, which replaces the member. The old graphic is offered for removal
  // only after the swap, when this sprite no longer uses it; as each new size makes a new graphic,
  // they would otherwise pile up in the cache.
  GraphicRef old = graphic;
  FlxSprite::set_graphic(value);
  if (FlxG::bitmap && old && old != value) FlxG::bitmap->removeIfNoUse(old);
  return value;
}

FlxText::FramesRef FlxText::set_frames(FramesRef value) {
  FlxSprite::set_frames(value);
  // Frames given from outside, as by stampOnAtlas, are to be shown as they are, so a pending
  // render must not draw over them.
  _regen = false;
  return value;
}

// -- Properties ------------------------------------------------------------------------

std::string FlxText::set_text(const std::string& value) {
  text = value;
  // replaceText reports whether a render is needed, so setting the same text every frame can stay
  // cheap.
  if (textField && textField->replaceText(value)) _regen = true;
  return value;
}

int32_t FlxText::get_size() const { return platform::rt::toInt32(_defaultFormat->size.value_or(0)); }

int32_t FlxText::set_size(int32_t value) {
  // The capped value is also the one returned, so a caller sees the size really in use.
  value = std::min(value, MAX_SIZE);
  _defaultFormat->size = static_cast<double>(value);
  updateDefaultFormat();
  return value;
}

std::string FlxText::set_font(const std::optional<std::string>& value) {
  textField->set_embedFonts(true);
  std::string family = flixel::system::FlxAssets::FONT_DEFAULT;
  // Three cases: null or empty gives the default font, the id of a font asset gives that font's
  // own name, and any other string is taken as a family name unchanged.
  if (value && !value->empty()) {
    family = *value;
    using platform::assets::AssetType;
    using platform::assets::Assets;
    if (Assets::exists(*value, AssetType::FONT)) {
      if (auto font = Assets::getFont(*value)) family = font->get_fontName();
    }
  }
  _defaultFormat->font = family;
  updateDefaultFormat();
  // Holds the resolved family name, which can differ from the asset id passed in.
  _font = _defaultFormat->font.value_or("");
  return _font;
}

std::string FlxText::get_systemFont() const { return _defaultFormat->font.value_or(""); }

std::string FlxText::set_systemFont(const std::string& value) {
  textField->set_embedFonts(false);
  _defaultFormat->font = value;
  updateDefaultFormat();
  return value;
}

bool FlxText::get_embedded() {
  textField->set_embedFonts(true);
  return true;
}

bool FlxText::get_bold() const { return _defaultFormat->bold.value_or(false); }

bool FlxText::set_bold(bool value) {
  // An unset format value counts as false, so setting false on a fresh format changes nothing and
  // saves a render.
  if (get_bold() != value) {
    _defaultFormat->bold = value;
    updateDefaultFormat();
  }
  return value;
}

bool FlxText::get_italic() const { return _defaultFormat->italic.value_or(false); }

bool FlxText::set_italic(bool value) {
  if (get_italic() != value) {
    _defaultFormat->italic = value;
    updateDefaultFormat();
  }
  return value;
}

bool FlxText::get_wordWrap() const { return textField && textField->get_wordWrap(); }

bool FlxText::set_wordWrap(bool value) {
  if (textField && textField->get_wordWrap() != value) {
    textField->set_wordWrap(value);
    _regen = true;
  }
  return value;
}

std::string FlxText::get_alignment() const { return FlxTextAlign::fromOpenFL(_defaultFormat->align); }

std::string FlxText::set_alignment(const std::optional<std::string>& value) {
  _defaultFormat->align = FlxTextAlign::toOpenFL(value);
  updateDefaultFormat();
  return value.value_or("");
}

double FlxText::get_fieldWidth() const { return textField ? textField->get_width() : 0; }

// Zero or less lets the field size itself to its text, with wrapping off so that lines can grow. A
// positive width, say 200, wraps the lines at 200 pixels.
double FlxText::set_fieldWidth(double value) {
  if (!textField) return value;
  if (value <= 0) {
    if (textField->get_wordWrap()) textField->set_wordWrap(false);
    textField->set_autoSize(TextFieldAutoSize::LEFT);
  } else {
    // Automatic sizing ends before the width is set, since a field that sizes itself would not
    // keep it.
    textField->set_autoSize(TextFieldAutoSize::NONE);
    if (!textField->get_wordWrap()) textField->set_wordWrap(true);
    textField->set_width(value);
  }
  _regen = true;
  return value;
}

bool FlxText::get_autoSize() const { return textField && textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool FlxText::set_autoSize(bool value) {
  if (textField) {
    // Word wrap stays as it was, unlike in set_fieldWidth, which switches both together.
    textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
    _regen = true;
  }
  return value;
}

FlxTextBorderStyle FlxText::set_borderStyle(FlxTextBorderStyle value) {
  if (value != borderStyle) _regen = true;
  return borderStyle = value;
}

FlxText::Color FlxText::set_borderColor(Color value) {
  // Without a border style the colour is not drawn, so storing it is enough; choosing a style
  // later marks the render itself. Size and quality work the same way.
  if (borderColor != value && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
  // Kept up to date whatever the style: it decides whether the border goes through a bitmap of its
  // own.
  _hasBorderAlpha = value.get_alphaFloat() < 1;
  return borderColor = value;
}

double FlxText::set_borderSize(double value) {
  if (value != borderSize && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
  return borderSize = value;
}

double FlxText::set_borderQuality(double value) {
  value = std::clamp(value, 0.0, 1.0);
  if (value != borderQuality && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
  return borderQuality = value;
}

FlxText* FlxText::setFormat(std::optional<std::string> font, int32_t size, Color color,
                            std::optional<std::string> alignment, std::optional<FlxTextBorderStyle> style,
                            Color borderColorA, bool embeddedFont) {
  // A null font means the default one when embedded, but leaves the current font alone otherwise.
  if (embeddedFont) set_font(font);
  else if (font) set_systemFont(*font);
  set_size(size);
  set_color(color);
  if (alignment) set_alignment(alignment);
  // An omitted style removes the border, and its size and quality return to their default
  // arguments, so a border set earlier does not survive this call.
  setBorderStyle(style.value_or(FlxTextBorderStyle::NONE), borderColorA);
  updateDefaultFormat();
  return this;
}

bool FlxText::stampOnAtlas(const Ref<flixel::graphics::atlas::FlxAtlas>& atlas) {
  if (!atlas) return false;
  // Rendered first, so the atlas receives the current text. When no node can be had, the text
  // keeps its own bitmap and the result is false.
  regenGraphic();
  if (!graphic) return false;
  auto node = atlas->addNode(graphic->bitmap, graphic->key);
  if (!node) return false;
  set_frames(node->getImageFrame());
  return true;
}

FlxText* FlxText::setBorderStyle(FlxTextBorderStyle style, Color colorA, double size, double quality) {
  // The style goes first, because the setters after it ask for a render only under a style other
  // than NONE.
  set_borderStyle(style);
  set_borderColor(colorA);
  set_borderSize(size);
  set_borderQuality(quality);
  return this;
}

// -- Formats ---------------------------------------------------------------------------

void FlxText::updateDefaultFormat() {
  if (!textField) return;
  // The default format covers text that is put in later, setTextFormat the characters already
  // there. The second call also paints over the range formats in the field; the next render
  // restores them from _formatRanges.
  textField->set_defaultTextFormat(_defaultFormat);
  textField->setTextFormat(_defaultFormat);
  _regen = true;
}

// Copies just the listed attributes; others, such as underline or url, stay as they are in the
// target. Without withAlign the target keeps its alignment, so a range cannot realign the text.
void FlxText::copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign) {
  to.font = from.font;
  to.bold = from.bold;
  to.italic = from.italic;
  to.size = from.size;
  to.color = from.color;
  to.leading = from.leading;
  if (withAlign) to.align = from.align;
}

FlxText::FormatRef FlxText::dtfCopy() const {
  // Builds a new object, so a caller can change the result without altering the field's default
  // format.
  FormatRef d = textField->get_defaultTextFormat();
  return make<TextFormat>(d->font, d->size, d->color, d->bold, d->italic, d->underline, d->url, d->target, d->align);
}

void FlxText::sortRanges() {
  // Ordering by start is what allows applyFormats to stop at the first range past the text. The
  // sort is stable, so of two ranges with the same start the one added later is applied later and
  // wins.
  std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                   [](const RangeRef& a, const RangeRef& b) { return a->range->start < b->range->start; });
}

// Returns null for a refused range. -1 is accepted as an open bound: (5, -1) and (-1, -1) pass,
// and so does the empty (5, 5), while (5, 3) is refused.
FlxText::RangeRef FlxText::addRange(const TextFormatRef& format, int32_t start, int32_t end) {
  // Such a range could only fail at every later render.
  if (start < -1 || (end != -1 && start != -1 && end < start) || end < -1) {
    RT_TRACE("Text format range (" + std::to_string(start) + ", " + std::to_string(end) + ") refused");
    return nullptr;
  }
  auto range = make<FlxTextFormatRange>(format, start, end);
  _formatRanges.push_back(range);
  sortRanges();
  _regen = true;
  return range;
}

FlxText* FlxText::addFormat(const TextFormatRef& format, int32_t start, int32_t end) {
  addRange(format, start, end);
  return this;
}

FlxText* FlxText::removeFormat(const TextFormatRef& format, std::optional<int32_t> start, std::optional<int32_t> end) {
  // Runs backwards, so erasing an entry does not shift the ones still to be visited. A tail added
  // below sorts behind the current entry and is not visited either.
  for (size_t i = _formatRanges.size(); i-- > 0;) {
    // A counted copy: addRange can reallocate the vector, and r further down must stay valid.
    RangeRef entry = _formatRanges[i];
    if (entry->format != format) continue;
    // Unless both bounds are given, the format's ranges go as a whole.
    if (!start || !end) {
      _formatRanges.erase(_formatRanges.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    auto& r = *entry->range;
    if (*start >= r.end || *end <= r.start) continue;
    // The cut lies inside the range and splits it: taking 4 to 6 out of 2 to 10 leaves 2 to 4 and
    // a new range 6 to 10. The branches after it trim the front, trim the back or erase a range
    // that is fully covered.
    if (r.start < *start && *end < r.end) {
      // The tail keeps the character at `end`: ranges stop before their end.
      addRange(format, *end, r.end);
      r.end = *start;
    } else if (*start <= r.start && *end < r.end) {
      r.start = *end;
    } else if (r.start < *start && *end >= r.end) {
      r.end = *start;
    } else {
      _formatRanges.erase(_formatRanges.begin() + static_cast<ptrdiff_t>(i));
    }
  }
  _regen = true;
  return this;
}

FlxText* FlxText::clearFormats() {
  _formatRanges.clear();
  // Repaints the characters with the default format, which also marks the render.
  updateDefaultFormat();
  return this;
}

void FlxText::applyFormats(const FormatRef& scratch, bool useBorderColor) {
  if (!textField || !scratch) return;
  // The alignment is left out, so scratch keeps the one its caller gave it; regenGraphic fills
  // that in beforehand.
  copyTextFormat(*_defaultFormat, *scratch, false);
  // Border copies use the same fonts and sizes as the text and differ in colour only, so that
  // their glyphs line up with it.
  scratch->color = useBorderColor ? std::optional<uint32_t>(borderColor.bits() & 0xFFFFFFu) : _defaultFormat->color;
  textField->setTextFormat(scratch);

  const int32_t length = textField->get_length();
  for (const RangeRef& entry : _formatRanges) {
    const int32_t start = entry->range->start;
    if (start > length - 1) break;
    // An open end follows the text as it grows. A fixed end is cut to the length: 20 in a text of
    // 12 characters becomes 12.
    const int32_t end = entry->openEnd ? length : std::min(entry->range->end, length);
    // A range changed by hand into one the field would refuse is skipped.
    if (start < -1 || (start != -1 && end != -1 && end < start)) continue;
    const TextFormat& f = *entry->format->format;
    copyTextFormat(f, *scratch, false);
    scratch->color =
        useBorderColor ? std::optional<uint32_t>(entry->format->borderColor.bits() & 0xFFFFFFu) : f.color;
    textField->setTextFormat(scratch, start, end);
  }
}

// Finds the marker pairs, strips the markers, corrects the positions and adds one range per pair.
// With the marker "$", "a$bc$d" gives start 1 and end 4; the text becomes "abcd", the end moves to
// 3, and the range 1 to 3 covers "bc".
FlxText* FlxText::applyMarkup(const std::string& inputA, const std::vector<MarkerRef>& rules) {
  // Without rules the call does nothing at all: the input is not set as text either.
  if (rules.empty()) return this;
  clearFormats();
  std::string input = inputA;
  std::vector<int32_t> starts, ends;
  std::vector<MarkerRef> toApply;

  const int32_t inputLength = FlxUnicodeUtil::uLength(input);
  for (const MarkerRef& rule : rules) {
    if (!rule || !rule->format || rule->marker.empty()) continue;
    if (input.find(rule->marker) == std::string::npos) continue;
    const int32_t markerLength = FlxUnicodeUtil::uLength(rule->marker);
    bool open = false;
    // Positions count characters, not bytes, as the format ranges do. Opening and closing markers
    // alternate, so starts, ends and toApply stay paired by index.
    for (int32_t p = 0; p < inputLength; ++p) {
      if (FlxUnicodeUtil::uSub(input, p, markerLength) != rule->marker) continue;
      if (!open) {
        starts.push_back(p);
        toApply.push_back(rule);
      } else {
        ends.push_back(p);
      }
      open = !open;
    }
    // A marker that is never closed formats everything up to the end of the text.
    if (open) ends.push_back(-1);
  }

  // Stripping waits until all rules have been scanned, as the positions refer to the text with its
  // markers. Markers of rules without a format are removed too.
  for (const MarkerRef& rule : rules) {
    if (!rule || rule->marker.empty()) continue;
    std::string stripped;
    for (size_t pos = 0;;) {
      size_t next = input.find(rule->marker, pos);
      stripped.append(input, pos, next == std::string::npos ? std::string::npos : next - pos);
      if (next == std::string::npos) break;
      pos = next + rule->marker.size();
    }
    input = std::move(stripped);
  }

  // Each removed marker moves everything after it back by its length.
  for (size_t i = 0; i < starts.size(); ++i) {
    const int32_t l = FlxUnicodeUtil::uLength(toApply[i]->marker);
    auto shiftAfter = [&](int32_t threshold) {
      for (auto& s : starts)
        if (s > threshold) s -= l;
      for (auto& e : ends)
        if (e > threshold) e -= l;
    };
    // The comparison is strict, so a start keeps its own position: the character behind the
    // removed marker moves into it. The -1 of an open end is below every threshold and survives.
    shiftAfter(starts[i]);
    // Uses the end as already moved by the line before, which is where the closing marker stands
    // once the opening one is gone.
    if (ends[i] != -1) shiftAfter(ends[i]);
  }

  set_text(input);
  for (size_t i = 0; i < starts.size(); ++i) {
    RangeRef range = addRange(toApply[i]->format, starts[i], ends[i]);
    // Marked open so that applyFormats takes the text's current length instead of a fixed end.
    if (range && ends[i] == -1) range->openEnd = true;
  }
  return this;
}

// -- Rendering -----------------------------------------------------------------------

int32_t FlxText::maxPictureSide() {
  const int32_t device = flixel::system::FlxAssets::maxTextureSize();
  const int32_t most = std::min(BitmapData::MAX_SIZE, platform::display::TextField::MAX_RASTER_SIDE);
  // If no positive device limit is reported, the limits of the bitmap and the field's rasteriser
  // still apply.
  return device > 0 ? std::min(device, most) : most;
}

// Clamps each side first, then the area: if 1000 pixels were allowed, a text 30 wide would get at
// most 33 rows. A size that is not finite becomes 0 and counts as cut.
FlxText::PictureSize FlxText::pictureSize(double width, double height) {
  const double side = maxPictureSide();
  PictureSize size;
  size.width = std::isfinite(width) ? std::clamp(width, 0.0, side) : 0.0;
  size.height = std::isfinite(height) ? std::clamp(height, 0.0, side) : 0.0;
  // Width stays, so the text's start shows; its lines are cut from below.
  if (size.width >= 1 && size.width * size.height > MAX_PICTURE_PIXELS)
    size.height = std::floor(MAX_PICTURE_PIXELS / std::floor(size.width));
  size.cut = size.width != width || size.height != height;
  return size;
}

void FlxText::regenGraphic() {
  if (!textField || !_regen) return;
  const double oldWidth = graphic ? graphic->width : 0;
  // Before the first picture the gutter stands in for the old height, so a text without measurable
  // height still gets a picture that tall.
  const double oldHeight = graphic ? graphic->height : VERTICAL_GUTTER;
  const double textHeight = textField->get_textHeight();
  // A text height of 0 keeps the previous height, so clearing a text does not collapse its sprite.
  const PictureSize picture =
      pictureSize(textField->get_width(), textHeight == 0 ? oldHeight : textHeight + VERTICAL_GUTTER);
  const double newWidth = picture.width;
  const double newHeight = picture.height;
  if (picture.cut && !_saidCut) {
    // Traced once, as an oversized text would otherwise repeat the message at each render.
    _saidCut = true;
    RT_TRACE("A text's picture of " + platform::rt::formatFloat(std::ceil(textField->get_width())) + " x " +
             platform::rt::formatFloat(std::ceil(textHeight + VERTICAL_GUTTER)) + " pixels is cut to " +
             platform::rt::formatFloat(newWidth) + " x " + platform::rt::formatFloat(newHeight) +
             ": a text is drawn into one texture");
  }

  // Asked only when the size changes, since the existing bitmap is reused otherwise. A refusal
  // clears _regen, so the next try waits for another change instead of coming with every draw.
  if ((oldWidth != newWidth || oldHeight != newHeight) && !admitPicture(platform::rt::toInt32(newWidth),
                                                                        platform::rt::toInt32(newHeight))) {
    // Refused: the text keeps the picture it has.
    _regen = false;
    return;
  }
  if (oldWidth != newWidth || oldHeight != newHeight) {
    set_height(newHeight);
    // Each text needs a key of its own, or two texts could be handed the same cached bitmap and
    // draw over each other.
    const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("text") : "text";
    makeGraphic(platform::rt::toInt32(newWidth), platform::rt::toInt32(newHeight), Color(0x00000000u), false, key);
    // Every size gets a new bitmap: the old one must not outlive its use.
    if (graphic) graphic->persist = false;
    // The new bitmap is still blank here, so the clone is an empty border layer of exactly the
    // same size.
    if (_hasBorderAlpha && graphic) _borderPixels = graphic->bitmap->clone();
    frameHeight = platform::rt::toInt32(height);
    textField->set_height(height * 1.2);
    _flashRect->setTo(0, 0, newWidth, newHeight);
  } else if (graphic) {
    // Drawing blends over what is there, so the old glyphs have to be erased before a bitmap is
    // reused.
    graphic->bitmap->fillRect(_flashRect.get(), 0x00000000u);
    if (_hasBorderAlpha) {
      // The layer can be missing if the border became translucent after the bitmap had been made.
      if (!_borderPixels) _borderPixels = make<BitmapData>(frameWidth, frameHeight, true, 0x00000000u);
      else _borderPixels->fillRect(_flashRect.get(), 0x00000000u);
    }
  }

  if (graphic && textField->get_length() > 0) {
    copyTextFormat(*_defaultFormat, *_formatAdjusted);
    // The border copies move this matrix step by step, so every render has to start from the
    // origin.
    _matrix->identity();
    applyBorderStyle();
    applyBorderTransparency();
    // The border pass left the field in the border colour; this puts the text colours back before
    // the text is drawn on top.
    applyFormats(_formatAdjusted, false);
    drawTextFieldTo(graphic->bitmap.get());
  }
  _regen = false;
  resetFrame();
}

void FlxText::applyBorderTransparency() {
  if (!_hasBorderAlpha || !_borderPixels) return;
  if (!_borderColorTransform) _borderColorTransform = make<platform::geom::ColorTransform>();
  // The copies are painted opaque and faded here as one layer. Drawn translucent one by one they
  // would add up where they overlap: two at alpha 0.5 give 0.75.
  _borderColorTransform->alphaMultiplier = borderColor.get_alphaFloat();
  _borderPixels->colorTransform(_borderPixels->get_rect().get(), _borderColorTransform.get());
  graphic->bitmap->draw(_borderPixels.get());
}

void FlxText::applyBorderStyle() {
  if (borderStyle == FlxTextBorderStyle::NONE) return;
  // Quality sets how many steps cover the border: size 4 at quality 0.5 makes 2 iterations with a
  // delta of 2. At least one runs, so quality 0 still draws a border, in a single step of the full
  // size.
  const int32_t iterations = std::max(1, platform::rt::toInt32(borderSize * borderQuality));
  const double delta = borderSize / iterations;
  applyFormats(_formatAdjusted, true);
  switch (borderStyle) {
    case FlxTextBorderStyle::SHADOW:
      // The moves add up: size 4 in two steps draws at (2, 2) and (4, 4). With the initial
      // shadowOffset of (1, 1) the translate after the loop returns to the origin, where the text
      // itself is drawn.
      for (int32_t i = 0; i < iterations; ++i) copyTextWithOffset(delta, delta);
      _matrix->translate(-shadowOffset->x * borderSize, -shadowOffset->y * borderSize);
      break;
    case FlxTextBorderStyle::OUTLINE: {
      double cur = delta;
      for (int32_t i = 0; i < iterations; ++i) {
        // Eight copies run clockwise from the upper left, each offset counted from the copy before
        // it. They end at (-cur, 0), and the translate after them returns to the centre for the
        // next, wider ring.
        copyTextWithOffset(-cur, -cur);
        copyTextWithOffset(cur, 0);
        copyTextWithOffset(cur, 0);
        copyTextWithOffset(0, cur);
        copyTextWithOffset(0, cur);
        copyTextWithOffset(-cur, 0);
        copyTextWithOffset(-cur, 0);
        copyTextWithOffset(0, -cur);
        _matrix->translate(cur, 0);
        cur += delta;
      }
      break;
    }
    case FlxTextBorderStyle::OUTLINE_FAST: {
      double cur = delta;
      for (int32_t i = 0; i < iterations; ++i) {
        // Draws the four corners only, half the copies of OUTLINE. The last lies at (-cur, cur),
        // so translating by (cur, -cur) leads back to the centre.
        copyTextWithOffset(-cur, -cur);
        copyTextWithOffset(2 * cur, 0);
        copyTextWithOffset(0, 2 * cur);
        copyTextWithOffset(-2 * cur, 0);
        _matrix->translate(cur, -cur);
        cur += delta;
      }
      break;
    }
    case FlxTextBorderStyle::NONE: break;
  }
}

void FlxText::copyTextWithOffset(double dx, double dy) {
  _matrix->translate(dx, dy);
  // A translucent border is collected in its own layer for applyBorderTransparency, an opaque one
  // goes straight into the picture.
  drawTextFieldTo(_hasBorderAlpha && _borderPixels ? _borderPixels.get() : graphic->bitmap.get());
}

void FlxText::drawTextFieldTo(BitmapData* target) {
  if (target) target->draw(textField.get(), _matrix.get());
}

}  // namespace flixel::text

RT_REFLECT(flixel::text::FlxText, "flixel.text.FlxText") {
  using platform::rt::Value;
  using T = flixel::text::FlxText;
  const Value none;
  c.constructor<double, double, double, std::optional<std::string>, int32_t, bool>({0.0, 0.0, 0.0, none, 8, true});
  c.constant("VERTICAL_GUTTER", Value(T::VERTICAL_GUTTER));
  c.property("text", &T::get_text, &T::set_text, &T::text);
  c.property("size", &T::get_size, &T::set_size);
  c.property("font", &T::get_font, &T::set_font);
  c.property("systemFont", &T::get_systemFont, &T::set_systemFont);
  // Registered without a setter, so it can be read by name but not assigned; textField and
  // shadowOffset are treated alike.
  c.property("embedded", &T::get_embedded);
  c.property("bold", &T::get_bold, &T::set_bold);
  c.property("italic", &T::get_italic, &T::set_italic);
  c.property("wordWrap", &T::get_wordWrap, &T::set_wordWrap);
  c.property("alignment", &T::get_alignment, &T::set_alignment);
  c.property("fieldWidth", &T::get_fieldWidth, &T::set_fieldWidth);
  c.property("autoSize", &T::get_autoSize, &T::set_autoSize);
  c.property("borderStyle", &T::get_borderStyle, &T::set_borderStyle, &T::borderStyle);
  c.property("borderColor", &T::get_borderColor, &T::set_borderColor, &T::borderColor);
  c.property("borderSize", &T::get_borderSize, &T::set_borderSize, &T::borderSize);
  c.property("borderQuality", &T::get_borderQuality, &T::set_borderQuality, &T::borderQuality);
  c.property("textField", &T::get_textField);
  c.property("shadowOffset", &T::get_shadowOffset);
  // The colour is passed as a signed 32-bit value, so opaque white is the bit pattern of -1.
  c.method("setFormat", &T::setFormat, {none, 8, Value(static_cast<int32_t>(0xFFFFFFFFu)), none, none, 0, true});
  c.method("setBorderStyle", &T::setBorderStyle, {0, 1.0, 1.0});
  c.method("stampOnAtlas", &T::stampOnAtlas);
  c.method("addFormat", &T::addFormat, {-1, -1});
  // Bounds left out arrive empty rather than as -1, which makes removeFormat drop the format's
  // ranges entirely.
  c.method("removeFormat", &T::removeFormat, {none, none});
  c.method("clearFormats", &T::clearFormats);
  c.method("applyFormats", &T::applyFormats, {false});
  c.method("applyMarkup", &T::applyMarkup);
  c.method("draw", &T::draw);
  c.method("destroy", &T::destroy);
  c.method("updateHitbox", &T::updateHitbox);
  c.method("drawFrame", &T::drawFrame, {false});
}
