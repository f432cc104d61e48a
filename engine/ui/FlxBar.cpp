/*
 * Shows a value within a range as a filled picture over an empty one, and can follow a field and
 * the position of a parent. With FlxG::renderBlit both pictures are copied into the sprite's own
 * pixels; with FlxG::renderTile the empty picture is the sprite's frame and a clipped front frame
 * is drawn on top. The constructor only stores settings, and constructed() then builds rectangles,
 * pictures and range in that order. Value changes pass through set_value, which clamps, runs the
 * callbacks and redraws through updateFilledBar, where the filled length becomes a rectangle.
 */
#include "engine/ui/FlxBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrameAngle.h"
#include "engine/graphics/frames/FlxFrameType.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxGradient.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

namespace flixel::ui {

using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxImageFrame;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxDestroyUtil;
using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;
using platform::rt::Value;

namespace {

// Bitmaps are at least one pixel on each side, whatever the bar's size.
int32_t side(int32_t length) { return std::max(1, length); }

bool isHorizontal(FlxBarFillDirection d) {
  return d == FlxBarFillDirection::LEFT_TO_RIGHT || d == FlxBarFillDirection::RIGHT_TO_LEFT ||
         d == FlxBarFillDirection::HORIZONTAL_INSIDE_OUT || d == FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN;
}

// Equal, counting two values that are not numbers as the same.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

FlxBar::FlxBar(double x, double y, std::optional<FlxBarFillDirection> direction, int32_t width, int32_t height,
               Value parentRef, std::string variable, double minArg, double maxArg, bool showBorder)
    : FlxSprite(x, y),
      min(minArg),
      max(maxArg),
      barWidth(width),
      barHeight(height),
      _initDirection(direction),
      _initBorder(showBorder) {
  // Without a parent the variable name is dropped as well.
  if (!parentRef.isNull()) {
    parent = std::move(parentRef);
    parentVariable = std::move(variable);
  }
}

void FlxBar::constructed() {
  FlxSprite::constructed();
  // The rectangles must exist before any picture is made, because takeEmptyPicture and
  // takeFilledPicture write to them in blit mode.
  _filledBarPoint = make<Point>(0, 0);
  _filledBarRect = make<Rectangle>(0, 0, 0, 0);
  if (FlxG::renderBlit) {
    _zeroOffset = make<Point>(0, 0);
    _emptyBarRect = make<Rectangle>(0, 0, 0, 0);
    // The last argument asks for a graphic of the bar's own. The bar paints into these pixels, and
    // sprites sharing a cached graphic would show its fill.
    makeGraphic(side(barWidth), side(barHeight), Color(0x00000000u), true);
  } else {
    _filledFlxRect = FlxRect::get(0, 0, 0, 0);
  }
  // Has to precede setRange, which uses `_fillHorizontal` to choose between width and height for
  // `pxPerPercent`.
  set_fillDirection(_initDirection.value_or(FlxBarFillDirection::LEFT_TO_RIGHT));
  createColoredEmptyBar(Color(0xFF005100u), _initBorder, Color(0xFFFFFFFFu));
  createColoredFilledBar(Color(0xFF00F400u), _initBorder, Color(0xFFFFFFFFu));
  const double lo = min, hi = max;
  // Derives `range`, `pct` and `pxPerPercent`, then draws the bar for the first time with a valid
  // range. It throws when the maximum is not above the minimum, so such a bar fails during
  // construction.
  setRange(lo, hi);
}

// -- Pictures ------------------------------------------------------------------------

std::string FlxBar::colorText(Color c) {
  // Room for "0x", eight hex digits and the terminating zero.
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.bits()));
  return text;
}

FlxSprite::BitmapRef FlxBar::coloredBitmap(Color fill, bool showBorder, Color border) const {
  // With a border the whole bitmap starts in the border colour and the inside is painted over,
  // which leaves a frame one pixel wide: a 100 by 10 bar gets a 98 by 8 inside.
  auto bitmap = make<BitmapData>(side(barWidth), side(barHeight), true, showBorder ? border.bits() : fill.bits());
  if (showBorder) {
    Rectangle inner(1, 1, barWidth - 2, barHeight - 2);
    bitmap->fillRect(&inner, fill.bits());
  }
  return bitmap;
}

FlxSprite::BitmapRef FlxBar::gradientBitmap(const Colors& colors, int32_t chunkSize, int32_t rotation,
                                            bool showBorder, Color border) const {
  using flixel::util::FlxGradient;
  if (!showBorder)
    return FlxGradient::createGradientBitmapData(side(barWidth), side(barHeight), colors, chunkSize, rotation, true);
  auto bitmap = make<BitmapData>(side(barWidth), side(barHeight), true, border.bits());
  // Starts at (1, 1) and is two pixels smaller each way, so the border colour stays visible around
  // the gradient.
  FlxGradient::overlayGradientOnBitmapData(bitmap.get(), barWidth - 2, barHeight - 2, colors, 1, 1, chunkSize,
                                           rotation, true);
  return bitmap;
}

// Names everything the picture depends on, since a cached graphic is reused on the key alone; a
// new drawing option has to be added here too. Two colours on a 100 by 10 bar give
// "Gradient:100x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize: 1,rotation: 180". Nothing in it
// tells empty from filled, so equal gradients share one graphic.
std::string FlxBar::gradientKey(const Colors& colors, int32_t chunkSize, int32_t rotation, bool showBorder,
                                Color border) const {
  std::string key = "Gradient:" + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ",colors:[";
  for (const auto& c : colors) key += colorText(c) + ",";
  key += "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation);
  if (showBorder) key += ",border: " + colorText(border);
  return key;
}

// In tile mode a graphic already cached under the key wins and the bitmap is not looked at, which
// lets callers pass null for it. In blit mode the key is unused and the bitmap becomes the source
// that updateEmptyBar copies from.
void FlxBar::takeEmptyPicture(const std::string& key, const BitmapRef& bitmap) {
  if (FlxG::renderTile) {
    if (!FlxG::bitmap) return;
    auto graphic = FlxG::bitmap->checkCache(key) ? FlxG::bitmap->get(key) : FlxG::bitmap->add(bitmap, false, key);
    if (graphic) set_frames(graphic->get_imageFrame());
    return;
  }
  _emptyBar = bitmap;
  _emptyBarRect->setTo(0, 0, barWidth, barHeight);
  updateEmptyBar();
}

void FlxBar::takeFilledPicture(const std::string& key, const BitmapRef& bitmap) {
  if (FlxG::renderTile) {
    if (!FlxG::bitmap) return;
    auto graphic = FlxG::bitmap->checkCache(key) ? FlxG::bitmap->get(key) : FlxG::bitmap->add(bitmap, false, key);
    if (graphic) set_frontFrames(graphic->get_imageFrame());
    return;
  }
  // Kept whole as the source; updateFilledBar copies only the filled part of it.
  _filledBar = bitmap;
  _filledBarRect->setTo(0, 0, barWidth, barHeight);
  updateFilledBar();
}

FlxBar* FlxBar::createFilledBar(Color empty, Color fill, bool showBorder, Color border) {
  createColoredEmptyBar(empty, showBorder, border);
  createColoredFilledBar(fill, showBorder, border);
  return this;
}

FlxBar* FlxBar::createColoredEmptyBar(Color empty, bool showBorder, Color border) {
  std::string key = "empty: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + colorText(empty);
  if (showBorder) key += ",border: " + colorText(border);
  // The bitmap is only made when the cache lacks it.
  bool cached = FlxG::renderTile && FlxG::bitmap && FlxG::bitmap->checkCache(key);
  // In blit mode `cached` is false, so the bar gets a fresh bitmap that it owns and that destroy
  // can dispose of.
  takeEmptyPicture(key, cached ? nullptr : coloredBitmap(empty, showBorder, border));
  return this;
}

FlxBar* FlxBar::createColoredFilledBar(Color fill, bool showBorder, Color border) {
  // The "filled: " prefix keeps this apart from an empty picture of the same size and colour.
  std::string key = "filled: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + colorText(fill);
  if (showBorder) key += ",border: " + colorText(border);
  bool cached = FlxG::renderTile && FlxG::bitmap && FlxG::bitmap->checkCache(key);
  takeFilledPicture(key, cached ? nullptr : coloredBitmap(fill, showBorder, border));
  return this;
}

FlxBar* FlxBar::createGradientBar(const Colors& empty, const Colors& fill, int32_t chunkSize, int32_t rotation,
                                  bool showBorder, Color border) {
  createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border);
  createGradientFilledBar(fill, chunkSize, rotation, showBorder, border);
  return this;
}

FlxBar* FlxBar::createGradientEmptyBar(const Colors& empty, int32_t chunkSize, int32_t rotation, bool showBorder,
                                       Color border) {
  std::string key = gradientKey(empty, chunkSize, rotation, showBorder, border);
  bool cached = FlxG::renderTile && FlxG::bitmap && FlxG::bitmap->checkCache(key);
  takeEmptyPicture(key, cached ? nullptr : gradientBitmap(empty, chunkSize, rotation, showBorder, border));
  return this;
}

FlxBar* FlxBar::createGradientFilledBar(const Colors& fill, int32_t chunkSize, int32_t rotation, bool showBorder,
                                        Color border) {
  std::string key = gradientKey(fill, chunkSize, rotation, showBorder, border);
  bool cached = FlxG::renderTile && FlxG::bitmap && FlxG::bitmap->checkCache(key);
  takeFilledPicture(key, cached ? nullptr : gradientBitmap(fill, chunkSize, rotation, showBorder, border));
  return this;
}

FlxBar* FlxBar::createImageBar(const flixel::system::FlxGraphicSource& empty,
                               const flixel::system::FlxGraphicSource& fill, Color emptyBackground,
                               Color fillBackground) {
  // The empty half goes first: in blit mode its picture sets `barWidth` and `barHeight`, and the
  // filled half then sizes its rectangle and `pxPerPercent` by them.
  createImageEmptyBar(empty, emptyBackground);
  createImageFilledBar(fill, fillBackground);
  return this;
}

void FlxBar::ensureBlitCanvas() {
  // An image may have changed the bar's size, and the canvas has to match it before a picture is
  // copied in. A canvas of the right size is kept.
  if (!graphic || !frame || frame->sourceSize->x != barWidth || frame->sourceSize->y != barHeight)
    makeGraphic(side(barWidth), side(barHeight), Color(0x00000000u), true);
}

FlxBar* FlxBar::createImageEmptyBar(const flixel::system::FlxGraphicSource& empty, Color background) {
  // No image means a plain bar in the background colour; with an image the background is not used.
  if (empty.isNull()) return createColoredEmptyBar(background);
  auto picture = FlxG::bitmap ? FlxG::bitmap->add(empty) : nullptr;
  // A picture that does not load leaves the bar as it was.
  if (!picture) return this;
  if (FlxG::renderTile) {
    set_frames(picture->get_imageFrame());
    return this;
  }
  // A copy, because destroy disposes of `_emptyBar` while the cached picture may still be in use
  // elsewhere.
  _emptyBar = picture->bitmap->clone();
  // In blit mode the bar takes on the size of its empty image. The filled image does not do this
  // and is read within the bar's existing size.
  barWidth = _emptyBar->get_width();
  barHeight = _emptyBar->get_height();
  _emptyBarRect->setTo(0, 0, barWidth, barHeight);
  ensureBlitCanvas();
  updateEmptyBar();
  return this;
}

FlxBar* FlxBar::createImageFilledBar(const flixel::system::FlxGraphicSource& fill, Color background) {
  if (fill.isNull()) return createColoredFilledBar(background);
  auto picture = FlxG::bitmap ? FlxG::bitmap->add(fill) : nullptr;
  if (!picture) return this;
  if (FlxG::renderTile) {
    set_frontFrames(picture->get_imageFrame());
    return this;
  }
  _filledBar = picture->bitmap->clone();
  _filledBarRect->setTo(0, 0, barWidth, barHeight);
  ensureBlitCanvas();
  // Recomputed because an empty image may have changed the bar's size since setRange last did
  // this.
  pxPerPercent = (_fillHorizontal ? barWidth : barHeight) / static_cast<double>(_maxPercent);
  updateFilledBar();
  return this;
}

FlxBar::ImageFrameRef FlxBar::get_frontFrames() const { return FlxG::renderTile ? frontFrames : nullptr; }

FlxBar::ImageFrameRef FlxBar::set_frontFrames(ImageFrameRef f) {
  if (FlxG::renderTile) {
    // The full picture stays in `frontFrames`, while `_frontFrame` is a separate copy that
    // updateFilledBar may clip. Sharing one frame would cut the original.
    frontFrames = f;
    FrameRef first = f ? f->get_frame() : nullptr;
    _frontFrame = first ? first->copyTo(_frontFrame) : nullptr;
  } else if (f && f->get_frame()) {
    // Blit mode keeps no frames: the frame is painted to a bitmap and takes the same way as a
    // filled image.
    createImageFilledBar(f->get_frame()->paint());
  }
  return f;
}

FlxBar::ImageFrameRef FlxBar::get_backFrames() const {
  if (!FlxG::renderTile) return nullptr;
  return frames.cast<FlxImageFrame>();
}

FlxBar::ImageFrameRef FlxBar::set_backFrames(ImageFrameRef f) {
  if (FlxG::renderTile)
    set_frames(f);
  else if (f && f->get_frame())
    createImageEmptyBar(f->get_frame()->paint());
  return f;
}

// -- Value and range -------------------------------------------------------------------

double FlxBar::clampToRange(double v) const { return std::isnan(v) ? v : std::max(min, std::min(v, max)); }

void FlxBar::setRange(double lo, double hi) {
  // Written as a negation so that a bound that is not a number is refused too, along with equal
  // bounds. Past this line `range` is above zero and can be divided by.
  if (!(hi > lo)) throw platform::rt::Error(RANGE_ERROR);
  range = hi - lo;
  min = lo;
  // The amount of value in one percent: a range of 0 to 50 with a `_maxPercent` of 100 gives 0.5.
  pct = range / _maxPercent;
  max = hi;
  // Divided as doubles to keep the fraction: 150 pixels over a `_maxPercent` of 100 give 1.5.
  pxPerPercent = (_fillHorizontal ? barWidth : barHeight) / static_cast<double>(_maxPercent);
  // Pulls the current value into the new bounds. As this goes through set_value, a value that ends
  // up on a bound runs its callback, and the bar is redrawn.
  set_value(std::isnan(value) ? lo : std::max(lo, std::min(value, hi)));
}

double FlxBar::set_value(double v) {
  // The tests below see the clamped value: in a range of 0 to 100, setting 120 stores 100 and runs
  // `filledCallback`. They run on every call that leaves the value on a bound, not just on the one
  // that reaches it. A value that is not a number matches neither bound and draws no fill.
  value = clampToRange(v);
  if (value == min && emptyCallback) emptyCallback();
  if (value == max && filledCallback) filledCallback();
  if (value == min && killOnEmpty) kill();
  updateEmptyBar();
  updateFilledBar();
  // Returns the argument as given, not the clamped value.
  return v;
}

double FlxBar::get_percent() const {
  if (std::isnan(value)) return 0;
  // `max` is a plain field, and a direct write to it does not clamp the value again.
  if (value > max) return _maxPercent;
  // Rounded down, so 1 in a range of 0 to 3 reads as 33 when `_maxPercent` is 100.
  return std::floor((value - min) / range * _maxPercent);
}

double FlxBar::set_percent(double p) {
  if (p >= 0 && p <= _maxPercent) set_value(p * pct);
  return p;
}

int32_t FlxBar::set_numDivisions(int32_t n) {
  // Zero and negative counts become 100, because updateFilledBar divides by this number.
  numDivisions = n > 0 ? n : 100;
  updateFilledBar();
  return n;
}

FlxBarFillDirection FlxBar::set_fillDirection(FlxBarFillDirection d) {
  fillDirection = d;
  // Kept in step with the direction here, so write the direction through this setter. The bar is
  // not redrawn until updateFilledBar next runs.
  _fillHorizontal = isHorizontal(d);
  return fillDirection;
}

void FlxBar::setCallbacks(platform::rt::Callable onEmpty, platform::rt::Callable onFilled, bool kill) {
  // An empty callable leaves the earlier callback in place, so this method cannot remove one.
  // `killOnEmpty`, by contrast, is replaced on each call.
  if (onEmpty) emptyCallback = std::move(onEmpty);
  if (onFilled) filledCallback = std::move(onFilled);
  killOnEmpty = kill;
}

// -- Parent ---------------------------------------------------------------------------------

void FlxBar::setParent(Value parentRef, const std::string& variable, bool track, int32_t offsetX, int32_t offsetY) {
  parent = std::move(parentRef);
  parentVariable = variable;
  if (track) trackParent(offsetX, offsetY);
  // Shows the new parent's value at once instead of at the next update.
  updateValueFromParent();
}

void FlxBar::trackParent(int32_t offsetX, int32_t offsetY) {
  fixedPosition = false;
  // The old offset goes back to the pool before its reference is overwritten.
  FlxDestroyUtil::put(positionOffset);
  positionOffset = FlxPoint::get(offsetX, offsetY);
  // Only records built from named fields answer the has-field test.
  if (parent.isRecord() && parent.asRecord() && parent.asRecord()->has("scrollFactor")) {
    // Copied once, so that bar and parent scroll alike; a later change to the parent's scroll
    // factor is not followed.
    scrollFactor->set_x(platform::rt::Reflection::getPath(parent, "scrollFactor.x").asFloat());
    scrollFactor->set_y(platform::rt::Reflection::getPath(parent, "scrollFactor.y").asFloat());
  }
}

void FlxBar::stopTrackingParent(int32_t posX, int32_t posY) {
  // From here on update leaves the position alone, so the bar stays at the given point. The parent
  // is kept and its value is still followed.
  fixedPosition = true;
  set_x(posX);
  set_y(posY);
}

double FlxBar::readParentValue() {
  // The path object is kept between reads and rebuilt only when `parentVariable` names something
  // else. This runs on every update of a bar with a parent.
  if (_parentPath.get_path() != parentVariable) _parentPath = platform::rt::PropertyPath(parentVariable);
  Value v = _parentPath.get(parent);
  // A field that is missing or holds no number counts as 0, which the callers then clamp to the
  // range.
  return v.isNumber() ? v.asFloat() : 0.0;
}

double FlxBar::readParentCoordinate(platform::rt::PropertyPath& path) {
  Value v = path.get(parent);
  return v.isNumber() ? v.asFloat() : 0.0;
}

void FlxBar::updateValueFromParent() {
  if (parent.isNull()) return;
  set_value(readParentValue());
}

// -- Drawing the bar ------------------------------------------------------------------------

void FlxBar::updateBar() {
  // The order matters: the empty picture overwrites the previous fill, and without that a
  // shrinking bar would keep its old, longer fill.
  updateEmptyBar();
  updateFilledBar();
}

void FlxBar::updateEmptyBar() {
  // In tile mode the empty picture is the sprite's own frame, so there is nothing to copy.
  if (!FlxG::renderBlit || !_emptyBar) return;
  if (BitmapRef canvas = get_pixels()) canvas->copyPixels(_emptyBar.get(), _emptyBarRect.get(), _zeroOffset.get());
  dirty = true;
}

void FlxBar::updateFilledBar() {
  // The rectangle is missing before constructed() and after destroy(); a value set at such a time
  // draws nothing.
  if (!_filledBarRect) return;
  _filledBarRect->width = barWidth;
  _filledBarRect->height = barHeight;
  const double fraction = (value - min) / range;
  const double rawPercent = fraction * _maxPercent;
  const double fullLength = _fillHorizontal ? barWidth : barHeight;
  // The fill grows in `numDivisions` equal steps. A 150 pixel bar with 10 divisions has steps of
  // 15, so a fraction of 0.57 is 85.5 pixels, or 5 whole steps, and the length is 75. A bar
  // without size or a fraction that is not finite gets length 0.
  const double step = fullLength / numDivisions;
  // Snapped down to the last whole step, then to the nearest pixel.
  const double steps = step > 0 && std::isfinite(fraction) ? toInt32(fraction * fullLength / step) : 0;
  const double length = std::floor(steps * step + 0.5);
  if (_fillHorizontal)
    _filledBarRect->width = length;
  else
    _filledBarRect->height = length;

  // At the minimum there is no fill to place. In tile mode the front frame keeps its last clip,
  // and draw() skips it because the percentage is 0.
  if (rawPercent > 0) {
    const double w = _filledBarRect->width, h = _filledBarRect->height;
    // The rectangle selects the part of the filled picture and the point says where it goes.
    // Moving both together keeps the picture lined up with the bar, so the fill uncovers it rather
    // than sliding it along.
    switch (fillDirection) {
      case FlxBarFillDirection::LEFT_TO_RIGHT:
      case FlxBarFillDirection::TOP_TO_BOTTOM: break;
      case FlxBarFillDirection::RIGHT_TO_LEFT:
        // With 30 of 100 pixels filled, the part from 70 to 100 is shown.
        _filledBarRect->x = _filledBarPoint->x = barWidth - w;
        break;
      case FlxBarFillDirection::BOTTOM_TO_TOP:
        _filledBarRect->y = _filledBarPoint->y = barHeight - h;
        break;
      case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
        // Grows from the middle: 30 of 100 pixels start at 50 - 15 = 35 and end at 65.
        _filledBarRect->x = _filledBarPoint->x = toInt32(barWidth * 0.5 - w * 0.5);
        break;
      case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
        // The strip is as wide as the unfilled length and is centred: at 30 of 100 pixels it is 70
        // wide and starts at 15, and it narrows as the value rises.
        _filledBarRect->width = toInt32(fullLength - length);
        _filledBarPoint->x = toInt32((barWidth - _filledBarRect->width) * 0.5);
        break;
      case FlxBarFillDirection::VERTICAL_INSIDE_OUT:
        _filledBarRect->y = _filledBarPoint->y = toInt32(barHeight * 0.5 - h * 0.5);
        break;
      case FlxBarFillDirection::VERTICAL_OUTSIDE_IN:
        _filledBarRect->height = toInt32(fullLength - length);
        _filledBarPoint->y = toInt32((barHeight - _filledBarRect->height) * 0.5);
        break;
    }
    if (FlxG::renderBlit) {
      // The final `true` merges alpha, so the empty picture shows through transparent parts of the
      // filled one.
      if (BitmapRef canvas = get_pixels(); canvas && _filledBar)
        canvas->copyPixels(_filledBar.get(), _filledBarRect.get(), _filledBarPoint.get(), nullptr, nullptr, true);
    } else if (frontFrames && _filledFlxRect) {
      _filledFlxRect->set(std::floor(_filledBarRect->x + 0.5), std::floor(_filledBarRect->y + 0.5),
                          std::floor(_filledBarRect->width + 0.5), std::floor(_filledBarRect->height + 0.5));
      // Clips from the full frame, not from the last result, because a frame that was already cut
      // could not grow again when the value rises.
      FrameRef whole = frontFrames->get_frame();
      // Below one percent the clip is left as it is; draw() rounds the percentage down in the same
      // way and shows no fill then.
      if (toInt32(rawPercent) > 0 && whole) _frontFrame = whole->clipTo(_filledFlxRect, _frontFrame);
    }
  }
  if (FlxG::renderBlit) dirty = true;
}

// -- Overrides -----------------------------------------------------------------------------

void FlxBar::update(double elapsed) {
  if (!parent.isNull()) {
    // Compared clamped, so a field outside the range does not redraw every update.
    if (!sameValue(clampToRange(readParentValue()), value)) updateValueFromParent();
    // trackParent creates the offset and clears `fixedPosition`. A parent at 40 with an offset of
    // -10 puts the bar at 30.
    if (!fixedPosition && positionOffset) {
      set_x(readParentCoordinate(_parentX) + positionOffset->x);
      set_y(readParentCoordinate(_parentY) + positionOffset->y);
    }
  }
  // Runs last, so the base update already works with the position taken from the parent.
  FlxSprite::update(elapsed);
}

void FlxBar::draw() {
  // Draws the empty picture. In blit mode that image already contains the fill and the work ends
  // here; in tile mode the front frame follows, on top.
  FlxSprite::draw();
  if (!FlxG::renderTile) return;
  if (alpha == 0 || get_percent() <= 0 || !_frontFrame ||
      _frontFrame->type == flixel::graphics::frames::FlxFrameType::EMPTY)
    return;
  drawFilledFrame();
}

// Draws the clipped front frame with the sprite's own origin, scale, angle and flips, so that it
// stays on top of the empty frame when the bar is transformed.
void FlxBar::drawFilledFrame() {
  Ref<FlxCameraList> list = get_cameras();
  if (!list) return;
  for (size_t i = 0; i < list->items.size(); ++i) {
    FlxCamera* camera = list->items[i].get();
    if (!camera || !camera->get_visible() || !camera->get_exists() || !isOnScreen(camera)) continue;
    getScreenPosition(_point, camera)->subtractPoint(offset);
    _frontFrame->prepareMatrix(_matrix.get(), flixel::graphics::frames::FlxFrameAngle::ANGLE_0, checkFlipX(),
                               checkFlipY());
    // The order of the matrix steps matters: the origin is moved to zero first, so that scaling
    // and rotation turn around it, and is added back with the screen position at the end.
    _matrix->translate(-origin->x, -origin->y);
    _matrix->scale(scale->x, scale->y);
    if (angle != 0) {
      // Refreshes the cosine and sine before the rotation reads them.
      updateTrig();
      _matrix->rotateWithTrig(_cosAngle, _sinAngle);
    }
    _point->add(origin->x, origin->y);
    // Rounds the final position, origin included, to whole pixels before it goes into the matrix.
    if (isPixelPerfectRender(camera)) _point->floor();
    _matrix->translate(_point->x, _point->y);
    camera->drawPixels(_frontFrame.get(), nullptr, *_matrix, colorTransform.get(), blend, antialiasing,
                       shader.get());
  }
}

FlxSprite::BitmapRef FlxBar::set_pixels(BitmapRef value) {
  // In tile mode an assignment leaves the sprite unchanged and just hands the bitmap back.
  if (FlxG::renderTile) return value;
  return FlxSprite::set_pixels(std::move(value));
}

std::string FlxBar::toString() {
  using flixel::util::LabelValuePair;
  return flixel::util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("min", Value(min)), LabelValuePair::weak("max", Value(max)),
       LabelValuePair::weak("range", Value(range)), LabelValuePair::weak("%", Value(pct)),
       LabelValuePair::weak("px/%", Value(pxPerPercent)), LabelValuePair::weak("value", Value(value))});
}

void FlxBar::destroy() {
  // Pooled points and rectangles are given back, while the other objects are simply released.
  positionOffset = FlxDestroyUtil::put(positionOffset);
  if (FlxG::renderTile) {
    _frontFrame = nullptr;
    _filledFlxRect = FlxDestroyUtil::put(_filledFlxRect);
  } else {
    _emptyBarRect = nullptr;
    _zeroOffset = nullptr;
    // Both bitmaps were made or cloned for this bar, so no other user loses its picture.
    _emptyBar = FlxDestroyUtil::dispose(_emptyBar);
    _filledBar = FlxDestroyUtil::dispose(_filledBar);
  }
  // From now on updateFilledBar returns at its first test.
  _filledBarRect = nullptr;
  _filledBarPoint = nullptr;
  // Lets go of the parent, so a later update no longer reads from it.
  parent = Value();
  emptyCallback = nullptr;
  filledCallback = nullptr;
  frontFrames = nullptr;
  FlxSprite::destroy();
}

}  // namespace flixel::ui

RT_REFLECT(flixel::ui::FlxBar, "flixel.ui.FlxBar") {
  using platform::rt::Value;
  using T = flixel::ui::FlxBar;
  // A missing direction stays empty here and becomes LEFT_TO_RIGHT in constructed().
  c.constructor<double, double, std::optional<flixel::ui::FlxBarFillDirection>, int32_t, int32_t, Value,
                std::string, double, double, bool>({Value(0.0), Value(0.0), Value(), Value(100), Value(10), Value(),
                                                    Value(std::string()), Value(0.0), Value(100.0), Value(false)});
  c.field("fixedPosition", &T::fixedPosition);
  c.field("pxPerPercent", &T::pxPerPercent);
  c.field("positionOffset", &T::positionOffset);
  c.field("killOnEmpty", &T::killOnEmpty);
  c.property("percent", &T::get_percent, &T::set_percent);
  c.property("value", &T::get_value, &T::set_value, &T::value);
  c.field("min", &T::min);
  c.field("max", &T::max);
  c.field("range", &T::range);
  c.field("pct", &T::pct);
  c.property("numDivisions", &T::get_numDivisions, &T::set_numDivisions, &T::numDivisions);
  c.field("parent", &T::parent);
  c.field("parentVariable", &T::parentVariable);
  c.field("barWidth", &T::barWidth);
  c.field("barHeight", &T::barHeight);
  c.property("frontFrames", &T::get_frontFrames, &T::set_frontFrames, &T::frontFrames);
  c.property("backFrames", &T::get_backFrames, &T::set_backFrames);
  c.property("fillDirection", &T::get_fillDirection, &T::set_fillDirection, &T::fillDirection);
  c.field("_fillHorizontal", &T::_fillHorizontal);
  c.field("_frontFrame", &T::_frontFrame);
  c.field("_filledFlxRect", &T::_filledFlxRect);
  c.field("_maxPercent", &T::_maxPercent);
  c.field("emptyCallback", &T::emptyCallback);
  c.field("filledCallback", &T::filledCallback);
  c.method("setRange", &T::setRange);
  // The defaults belong to the last three parameters: no tracking, and offsets of 0.
  c.method("setParent", &T::setParent, {Value(false), Value(0), Value(0)});
  c.method("trackParent", &T::trackParent);
  c.method("stopTrackingParent", &T::stopTrackingParent);
  c.method("updateValueFromParent", &T::updateValueFromParent);
  c.method("setCallbacks", &T::setCallbacks, {Value(false)});
  c.method("updateBar", &T::updateBar);
  c.method("updateEmptyBar", &T::updateEmptyBar);
  c.method("updateFilledBar", &T::updateFilledBar);
  // Colours are passed as signed 32-bit integers, so opaque white is stored as -1.
  c.method("createFilledBar", &T::createFilledBar, {Value(false), Value(static_cast<int32_t>(0xFFFFFFFFu))});
  c.method("createColoredEmptyBar", &T::createColoredEmptyBar,
           {Value(false), Value(static_cast<int32_t>(0xFFFFFFFFu))});
  c.method("createColoredFilledBar", &T::createColoredFilledBar,
           {Value(false), Value(static_cast<int32_t>(0xFFFFFFFFu))});
  c.method("toString", &T::toString);
  c.method("update", &T::update);
  c.method("draw", &T::draw);
  c.method("destroy", &T::destroy);
}
