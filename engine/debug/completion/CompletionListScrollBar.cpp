/*
 * Draws a scroll indicator from two bitmaps, a full-size track and a handle that updateHandle
 * stretches and moves.
 */
#include "engine/debug/completion/CompletionListScrollBar.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::completion {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::make;

CompletionListScrollBar::CompletionListScrollBar(int32_t x, int32_t y, int32_t width, int32_t height)
    : _initialWidth(width), _initialHeight(height) {
  set_x(x);
  set_y(y);
}

void CompletionListScrollBar::constructed() {
  Sprite::constructed();
  addChild(make<Bitmap>(make<BitmapData>(_initialWidth, _initialHeight, true, BG_COLOR)));
  // One pixel high, so the scaleY set later equals the handle's height in pixels.
  handle = make<Bitmap>(make<BitmapData>(_initialWidth, 1, true, HANDLE_COLOR));
  addChild(handle);
}

// With height 100, 20 items, 5 entries and lower 10, an item takes 5 pixels: the handle is 25 high
// at y 50. With 3 items the height would be 167, so it is capped at 100 and y becomes 0.
void CompletionListScrollBar::updateHandle(int32_t lower, int32_t items, int32_t entries) {
  double h = get_height();
  // Zero items gives infinity here; times a lower of 0 that is NaN, which std::max discards
  // because 0.0 is its first argument.
  double perItem = h / items;
  handle->set_scaleY(std::min(perItem * entries, h));
  // A NaN (no items) lands at the top.
  handle->set_y(std::max(0.0, std::min(perItem * lower, h - handle->get_height())));
}

}  // namespace flixel::system::debug::completion

RT_REFLECT(flixel::system::debug::completion::CompletionListScrollBar,
           "flixel.system.debug.completion.CompletionListScrollBar") {
  using T = flixel::system::debug::completion::CompletionListScrollBar;
  c.constructor<int32_t, int32_t, int32_t, int32_t>();
  c.constant("BG_COLOR", platform::rt::Value(static_cast<int32_t>(T::BG_COLOR)));
  c.constant("HANDLE_COLOR", platform::rt::Value(static_cast<int32_t>(T::HANDLE_COLOR)));
  c.field("handle", &T::handle);
  c.method("updateHandle", &T::updateHandle);
}
