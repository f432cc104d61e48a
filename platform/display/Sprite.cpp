/*
 * Draws and measures a sprite as its own drawing plus whatever the container base class adds, and
 * registers the class for scripts.
 */
#include "platform/display/Sprite.h"

#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

void Sprite::renderContent(BitmapData& target, const DrawState& state) const {
  // The order matters: what is drawn later covers what came before, so the own drawing must
  // precede the base call.
  target.drawGraphicsWith(*_graphics, state);
  DisplayObjectContainer::renderContent(target, state);
}

void Sprite::accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const {
  double x0, y0, x1, y1;
  if (_graphics->localBounds(x0, y0, x1, y1, strokes)) box.addTransformed(toTarget, x0, y0, x1, y1);
  DisplayObjectContainer::accumulateBounds(toTarget, strokes, box);
}

}  // namespace platform::display

RT_REFLECT(platform::display::Sprite, "openfl.display.Sprite") {
  c.constructor<>();
  c.property("graphics", &Sprite::get_graphics);
  c.property("buttonMode", &Sprite::get_buttonMode, &Sprite::set_buttonMode);
}
