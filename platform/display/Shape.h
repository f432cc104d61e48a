/*
 * Declares a display object that creates one Graphics for itself and overrides drawing and bounds
 * to use it.
 */
#pragma once
// A display object that shows only its vector drawing.

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Shape : public DisplayObject {
  RT_DECLARE_CLASS(Shape, DisplayObject)
 public:
  Shape() : _graphics(platform::rt::make<Graphics>()) {}

  // There is no setter, so the Graphics made in the constructor stays for the shape's whole life
  // and is never replaced.
  const platform::rt::Ref<Graphics>& get_graphics() const { return _graphics; }

  void renderContent(BitmapData& target, const DrawState& state) const override;
  void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const override;

 private:
  platform::rt::Ref<Graphics> _graphics;
};

}  // namespace platform::display
