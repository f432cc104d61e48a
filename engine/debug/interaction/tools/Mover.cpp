/*
 * Moves the selected objects by how far the pointer travelled since the last update that ran. The
 * first update with the pointer down only starts the drag, later ones move the selection, and the
 * release ends it. The selection and pointer state come from the window; the drag flag and the
 * last pointer position are kept here.
 */
#include "engine/debug/interaction/tools/Mover.h"

#include "engine/core/FlxObject.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/GraphicMoverTool.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools {

using platform::rt::make;
using platform::rt::Ref;

Ref<Tool> Mover::init(Ref<Interaction> brain) {
  Tool::init(brain);
  // The starting point is the pointer's current position, or (0, 0) without a window, so the
  // reference is never null after init.
  _lastCursorPosition = make<flixel::math::FlxPoint>(brain ? brain->flixelPointer->x : 0,
                                                     brain ? brain->flixelPointer->y : 0);
  _name = "Mover";
  _shortcut = "Shift";
  setButton(&_Mover::GraphicMoverTool::static_class());
  setCursor(make<_Mover::GraphicMoverTool>(0, 0));
  return Ref<Tool>(this);
}

void Mover::update() {
  Interaction* window = brain();
  if (!window || !(isActive() || window->keyPressed(Interaction::KEY_SHIFT))) return;
  if (window->pointerPressed) {
    if (_dragging) doDragging();
    else startDragging();
  } else if (window->pointerJustReleased) {
    stopDragging();
  }
  // Must come after doDragging, which needs the previous position: from (10, 10) to (14, 9) the
  // objects move by (4, -1). Stored earlier, the difference would be zero. It is also refreshed
  // while the pointer is up, so a drag does not begin with an old offset.
  _lastCursorPosition->set(window->flixelPointer->x, window->flixelPointer->y);
}

void Mover::startDragging() {
  if (_dragging) return;
  _dragging = true;
  Interaction* window = brain();
  if (!window || window->activeTool.get() == this) return;
  // Reached through Shift: a rectangle selection under way stops without
  // selecting or clearing.
  if (auto pointer = window->activeTool.cast<Pointer>()) pointer->cancelSelection();
}

void Mover::doDragging() {
  Interaction* window = brain();
  if (!window) return;
  double dx = window->flixelPointer->x - _lastCursorPosition->x;
  double dy = window->flixelPointer->y - _lastCursorPosition->y;
  // Each object gets the same offset, so the distances between them are kept; empty slots are
  // skipped.
  for (const auto& member : window->selectedItems->members) {
    if (!member) continue;
    member->set_x(member->x + dx);
    member->set_y(member->y + dy);
  }
}

}  // namespace flixel::system::debug::interaction::tools

RT_REFLECT(flixel::system::debug::interaction::tools::Mover, "flixel.system.debug.interaction.tools.Mover") {
  using T = flixel::system::debug::interaction::tools::Mover;
  c.constructor<>();
  c.field("_dragging", &T::_dragging);
  c.field("_lastCursorPosition", &T::_lastCursorPosition);
  c.method("startDragging", &T::startDragging);
  c.method("doDragging", &T::doDragging);
  c.method("stopDragging", &T::stopDragging);
}
