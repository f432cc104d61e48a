/*
 * Hands the shape's drawing to the target bitmap and to the bounds calculation, and registers the
 * class for scripts.
 */
#include "platform/display/Shape.h"

#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

void Shape::renderContent(BitmapData& target, const DrawState& state) const {
  target.drawGraphicsWith(*_graphics, state);
}

void Shape::accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const {
  double x0, y0, x1, y1;
  // The corners are read only when localBounds returns true; otherwise the box stays as it was.
  if (_graphics->localBounds(x0, y0, x1, y1, strokes)) box.addTransformed(toTarget, x0, y0, x1, y1);
}

}  // namespace platform::display

RT_REFLECT(platform::display::Shape, "openfl.display.Shape") {
  c.constructor<>();
  c.property("graphics", &Shape::get_graphics);
}
