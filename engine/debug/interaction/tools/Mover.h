#pragma once
// Drags the selected objects with the pointer. It also runs while Shift is
// held, whatever tool is active, so Shift-drag moves the selection.

#include "engine/debug/interaction/tools/Tool.h"
#include "engine/math/FlxPoint.h"

namespace flixel::system::debug::interaction::tools {

class Mover : public Tool {
  RT_DECLARE_CLASS(Mover, Tool)
 public:
  Mover() = default;

  platform::rt::Ref<Tool> init(platform::rt::Ref<Interaction> brain) override;
  void update() override;

  void startDragging();
  void doDragging();
  void stopDragging() { _dragging = false; }

  bool _dragging = false;
  platform::rt::Ref<flixel::math::FlxPoint> _lastCursorPosition;
};

}  // namespace flixel::system::debug::interaction::tools
