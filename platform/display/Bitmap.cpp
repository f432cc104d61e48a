/*
 * Draws the held bitmap into a target and reports the box it covers, both from (0, 0) to the
 * bitmap's width and height, with the matrix passed in doing the placing. Without a bitmap neither
 * does anything.
 */
#include "platform/display/Bitmap.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

void Bitmap::renderContent(BitmapData& target, const DrawState& state) const {
  if (!_bitmapData) return;
  // Smoothing is on if either side asks for it; the caller's state is const, so it is copied only
  // when the flag has to change.
  if (_smoothing && !state.smoothing) {
    DrawState smooth = state;
    smooth.smoothing = true;
    target.drawBitmapWith(*_bitmapData, smooth);
  } else {
    target.drawBitmapWith(*_bitmapData, state);
  }
}

void Bitmap::accumulateBounds(const geom::Matrix& toTarget, bool, BoundsBox& box) const {
  if (!_bitmapData || _bitmapData->get_width() <= 0 || _bitmapData->get_height() <= 0) return;
  box.addTransformed(toTarget, 0, 0, _bitmapData->get_width(), _bitmapData->get_height());
}

}  // namespace platform::display

RT_REFLECT(platform::display::Bitmap, "openfl.display.Bitmap") {
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<BitmapData>, platform::display::PixelSnapping, bool>(
      {Value(), Value(static_cast<int32_t>(platform::display::PixelSnapping::AUTO)), false});
  c.property("bitmapData", &Bitmap::get_bitmapData, &Bitmap::set_bitmapData);
  c.property("smoothing", &Bitmap::get_smoothing, &Bitmap::set_smoothing);
  c.property("pixelSnapping", &Bitmap::get_pixelSnapping, &Bitmap::set_pixelSnapping);
}
