/*
 * Draws a box of any size from a small image by copying its corners unscaled and stretching what
 * lies between. The image is settled once, in constructed(), and each change of size then draws a
 * fresh bitmap from it through redraw(). The pixel work sits in drawSliced(), which
 * drawStateSheet() also uses to build a three-state sheet without needing a sprite.
 */
#include "platform/ui/kit/FlxUI9SliceSprite.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIAssets.h"

namespace flixel::addons::ui {

using platform::display::BitmapData;
using platform::rt::make;

namespace {

// Along one axis: the source column (or row) a target one is taken from.
// `first` and `last` bound the stretched middle; the ends keep their
// pixels, and when the target is smaller than both ends together each end
// gives up its inner part.
int32_t sourceIndex(int32_t target, int32_t size, int32_t sourceSize, int32_t first, int32_t last) {
  // With a 16-pixel source, first 4 and last 11, both ends are 4 wide. At size 32, target 10 gives
  // 4 + 6 * 8 / 24 = 6, and target 30 gives 16 - 2 = 14.
  const int32_t head = first;
  const int32_t tail = sourceSize - (last + 1);
  // At size 6 in the same example, half is 3: targets 0 to 2 read columns 0 to 2, and targets 3 to
  // 5 read columns 13 to 15. Taking this branch also keeps the division below from meeting a
  // stretched length of zero.
  if (size <= head + tail) {
    const int32_t half = (size + 1) / 2;
    return target < half ? std::min(target, head - 1) : sourceSize - (size - target);
  }
  if (target < head) return target;
  if (target >= size - tail) return sourceSize - (size - target);
  const int32_t middle = last + 1 - first;
  const int32_t stretched = size - head - tail;
  return first + (target - head) * middle / stretched;
}

// A slice that does not fit its image falls back to the whole image as the
// middle, corners of one pixel.
FlxUI9SliceSprite::Slice usableSlice(const FlxUI9SliceSprite::Slice& s, int32_t w, int32_t h) {
  // The order is left, top, right, bottom, and the last two are inclusive, so they must stay below
  // the image's size. A 16x16 image with a bad slice gets {1, 1, 14, 14}.
  const bool fits = s[0] >= 0 && s[1] >= 0 && s[0] <= s[2] && s[1] <= s[3] && s[2] < w && s[3] < h;
  if (fits) return s;
  return {std::min(1, w - 1), std::min(1, h - 1), std::max(w - 2, 0), std::max(h - 2, 0)};
}

}  // namespace

FlxUI9SliceSprite::FlxUI9SliceSprite(double x, double y, std::string image,
                                     platform::rt::Ref<platform::geom::Rectangle> rect,
                                     const std::vector<int32_t>& slice)
    : FlxSprite(x, y), _image(std::move(image)), _slice(DEFAULT_SLICE) {
  // A list of any other length than four is ignored and the default slice stays.
  if (slice.size() == 4) std::copy(slice.begin(), slice.end(), _slice.begin());
  // Only the rectangle's size counts, not its position; without one the box keeps the size its
  // fields start with.
  if (rect) {
    _boxWidth = std::max(0, static_cast<int32_t>(std::lround(rect->width)));
    _boxHeight = std::max(0, static_cast<int32_t>(std::lround(rect->height)));
  }
}

// The source must be set before redraw(), which dereferences it without a check. An empty name, a
// failed load and an image without pixels all end in the drawn default box.
void FlxUI9SliceSprite::constructed() {
  FlxSprite::constructed();
  if (!_image.empty()) _source = flixel::system::FlxAssets::getBitmapData(_image);
  if (!_source || _source->get_width() <= 0 || _source->get_height() <= 0) _source = drawDefaultBox();
  redraw();
}

void FlxUI9SliceSprite::resize(double w, double h) {
  const int32_t width = std::max(0, static_cast<int32_t>(std::lround(w)));
  const int32_t height = std::max(0, static_cast<int32_t>(std::lround(h)));
  // Sizes are compared after rounding, so a change from 100.2 to 100.4 costs no new bitmap. The
  // graphic test still lets a sprite that has none be drawn at an unchanged size.
  if (width == _boxWidth && height == _boxHeight && graphic) return;
  _boxWidth = width;
  _boxHeight = height;
  redraw();
}

void FlxUI9SliceSprite::redraw() {
  // An empty box still needs a graphic: one transparent pixel.
  const int32_t w = std::max(_boxWidth, 1), h = std::max(_boxHeight, 1);
  BitmapRef box = _boxWidth > 0 && _boxHeight > 0 ? drawSliced(*_source, _slice, w, h)
                                                  : make<BitmapData>(1, 1, true, 0x00000000u);
  // The bitmap is made for this sprite at this size, so it needs a key of its own; under a shared
  // one the cache could hand back another box's picture.
  const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("slice9") : "slice9";
  loadGraphic(box, false, 0, 0, false, key);
  // Every size gets a new bitmap: the old one must not outlive its use.
  if (graphic) graphic->persist = false;
  // Set after loadGraphic, which takes the sprite's size from the bitmap: an empty box has a 1x1
  // graphic but must still report a width or height of 0.
  set_width(_boxWidth);
  set_height(_boxHeight);
}

FlxUI9SliceSprite::BitmapRef FlxUI9SliceSprite::drawDefaultBox() {
  auto box = make<BitmapData>(16, 16, true, 0xFF202020u);
  for (int32_t y = 1; y < 15; ++y)
    for (int32_t x = 1; x < 15; ++x) box->setPixel32(x, y, 0xFFD8D8D8u);
  return box;
}

FlxUI9SliceSprite::BitmapRef FlxUI9SliceSprite::drawSliced(const BitmapData& source, const Slice& slice, int32_t w,
                                                           int32_t h) {
  const int32_t sw = source.get_width(), sh = source.get_height();
  const Slice s = usableSlice(slice, sw, sh);
  auto out = make<BitmapData>(w, h, true, 0x00000000u);
  // The column mapping is the same for every row, so it is worked out once.
  std::vector<int32_t> columns(w);
  for (int32_t x = 0; x < w; ++x) columns[x] = sourceIndex(x, w, sw, s[0], s[2]);
  for (int32_t y = 0; y < h; ++y) {
    const int32_t sy = sourceIndex(y, h, sh, s[1], s[3]);
    for (int32_t x = 0; x < w; ++x) out->setPixel32(x, y, source.getPixel32(columns[x], sy));
  }
  return out;
}

// Takes text such as "4,4,11,11" or an array of four numbers; any other kind of value leaves the
// list empty and so gives the default.
FlxUI9SliceSprite::Slice FlxUI9SliceSprite::parseSlice(const platform::rt::Value& value) {
  std::vector<int32_t> numbers;
  if (value.isString()) {
    std::string text = value.asString();
    size_t start = 0;
    // The test includes the end of the text, so a trailing comma yields one more, empty piece;
    // stoi throws on it and the whole slice falls back to the default.
    while (start <= text.size()) {
      size_t comma = text.find(',', start);
      if (comma == std::string::npos) comma = text.size();
      try {
        numbers.push_back(std::stoi(text.substr(start, comma - start)));
      } catch (const std::exception&) {
        return DEFAULT_SLICE;
      }
      start = comma + 1;
    }
  } else if (auto array = value.asArray()) {
    for (int32_t i = 0; i < array->get_length(); ++i) {
      const platform::rt::Value item = array->read(i);
      if (!item.isNumber()) return DEFAULT_SLICE;
      // Fractions are cut off, not rounded: 4.9 becomes 4.
      numbers.push_back(static_cast<int32_t>(item.asFloat()));
    }
  }
  if (numbers.size() != 4) return DEFAULT_SLICE;
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The three states are stacked downwards, each h pixels high, so with h = 20 they start at rows 0,
// 20 and 40.
FlxUI9SliceSprite::BitmapRef FlxUI9SliceSprite::drawStateSheet(const std::vector<std::string>& images, int32_t w,
                                                               int32_t h, const std::vector<Slice>& slices) {
  static const char* const kitStates[] = {FlxUIAssets::IMG_BUTTON, FlxUIAssets::IMG_BUTTON_OVER,
                                          FlxUIAssets::IMG_BUTTON_DOWN};
  w = std::max(w, 1);
  h = std::max(h, 1);
  auto sheet = make<BitmapData>(w, 3 * h, true, 0x00000000u);
  for (int32_t state = 0; state < 3; ++state) {
    BitmapRef source;
    Slice slice = parseSlice(platform::rt::Value(std::string(FlxUIAssets::SLICE_BUTTON)));
    if (!images.empty()) {
      // A short list repeats its last entry: two images serve states 0, 1 and 2 as first, second,
      // second. Slices are matched the same way, but count only when images are given.
      const auto& key = images[std::min<size_t>(state, images.size() - 1)];
      if (!key.empty()) source = flixel::system::FlxAssets::getBitmapData(key);
      if (!slices.empty()) slice = slices[std::min<size_t>(state, slices.size() - 1)];
    }
    if (!source || source->get_width() <= 0 || source->get_height() <= 0) {
      source = flixel::system::FlxAssets::getBitmapData(kitStates[state]);
      // The caller's slice was measured on the image that could not be used, so it is replaced
      // along with it.
      slice = parseSlice(platform::rt::Value(std::string(FlxUIAssets::SLICE_BUTTON)));
    }
    if (!source) source = drawDefaultBox();
    auto piece = drawSliced(*source, slice, w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) sheet->setPixel32(x, state * h + y, piece->getPixel32(x, y));
  }
  return sheet;
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUI9SliceSprite, "flixel.addons.ui.FlxUI9SliceSprite") {
  using T = flixel::addons::ui::FlxUI9SliceSprite;
  c.constructor<double, double, std::string, platform::rt::Ref<platform::geom::Rectangle>, std::vector<int32_t>>(
      {platform::rt::Value()});
  c.method("resize", &T::resize);
  // The image has a getter only, as its name is read just once, in constructed().
  c.property("image", &T::get_image);
}
