/*
 * Declares a container that also owns one Graphics, created with it, and extends the base class's
 * drawing and bounds.
 */
#pragma once
// A container with a vector drawing of its own, drawn below its children.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
  RT_DECLARE_CLASS(Sprite, DisplayObjectContainer)
 public:
  Sprite() : _graphics(platform::rt::make<Graphics>()) {}

  const platform::rt::Ref<Graphics>& get_graphics() const { return _graphics; }
  bool get_buttonMode() const { return _buttonMode; }
  bool set_buttonMode(bool value) { return _buttonMode = value; }

  void renderContent(BitmapData& target, const DrawState& state) const override;
  void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const override;

 private:
  platform::rt::Ref<Graphics> _graphics;
  // Only stored and read back here; neither drawing nor bounds depend on it. The setter returns
  // the new value, as the other property setters do.
  bool _buttonMode = false;
};

}  // namespace platform::display
