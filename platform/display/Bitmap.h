/*
 * Holds a reference to a bitmap together with its display settings, and leaves drawing and
 * measuring to two overrides that read the bitmap afresh on each call.
 */
#pragma once
// A display object that shows a bitmap at its natural size (one bitmap
// pixel per unit), smoothed when scaled or rotated if `smoothing` is set.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

enum class PixelSnapping : int32_t { NEVER = 0, AUTO = 1, ALWAYS = 2 };

class Bitmap : public DisplayObject {
  RT_DECLARE_CLASS(Bitmap, DisplayObject)
 public:
  explicit Bitmap(platform::rt::Ref<BitmapData> bitmapData = nullptr, PixelSnapping pixelSnapping = PixelSnapping::AUTO,
                  bool smoothing = false)
      : _bitmapData(std::move(bitmapData)), _pixelSnapping(pixelSnapping), _smoothing(smoothing) {}

  const platform::rt::Ref<BitmapData>& get_bitmapData() const { return _bitmapData; }
  // The value is moved into the field and the field is then copied out, so the caller gets the
  // bitmap now held. Null is allowed and leaves nothing to draw or measure.
  platform::rt::Ref<BitmapData> set_bitmapData(platform::rt::Ref<BitmapData> value) { return _bitmapData = std::move(value); }
  bool get_smoothing() const { return _smoothing; }
  bool set_smoothing(bool value) { return _smoothing = value; }
  PixelSnapping get_pixelSnapping() const { return _pixelSnapping; }
  PixelSnapping set_pixelSnapping(PixelSnapping value) { return _pixelSnapping = value; }

  void renderContent(BitmapData& target, const DrawState& state) const override;
  // The override ignores `strokes`, as a bitmap has no outline to count.
  void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const override;

 private:
  platform::rt::Ref<BitmapData> _bitmapData;
  PixelSnapping _pixelSnapping;
  bool _smoothing;
};

}  // namespace platform::display
