/*
 * Turns a pointer press, drag and release into a change of the debug window's selected items. Each
 * turn update() opens a selection on a press, stretches its rectangle while it runs and closes it
 * on release; stopSelection() then asks the window which items of the current state match the
 * rectangle, and handleItemAddition() applies them. The points and the rectangle are kept in world
 * coordinates, so draw() takes the camera scroll off before it outlines them.
 */
#include "engine/debug/interaction/tools/Pointer.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/GraphicCursorCross.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools {

using platform::rt::make;
using platform::rt::Ref;

Pointer::Pointer()
    : _selectionStartPoint(make<flixel::math::FlxPoint>(0, 0)),
      _selectionEndPoint(make<flixel::math::FlxPoint>(0, 0)),
      _selectionArea(make<flixel::math::FlxRect>(0, 0, 0, 0)) {}

Ref<Tool> Pointer::init(Ref<Interaction> brain) {
  Tool::init(brain);
  // The name goes in before the two calls below, since setButton() builds the tooltip from it and
  // setCursor() registers the cursor under it.
  _name = "Pointer";
  setButton(&GraphicCursorCross::static_class());
  setCursor(make<GraphicCursorCross>(0, 0));
  return Ref<Tool>(this);
}

void Pointer::startSelection() {
  Interaction* window = brain();
  if (!window) return;
  _selectionHappening = true;
  _selectionCancelled = false;
  _selectionStartPoint->set(window->flixelPointer->x, window->flixelPointer->y);
  // Results of the previous selection are dropped here; update() reads this list on release to
  // decide between adding items and deselecting.
  _itemsInSelectionArea.clear();
}

// Keeps width and height non-negative whichever way the drag went. From (50, 40) to (20, 70) the
// raw width is -30, so it becomes 30 and x moves from 50 to 20; the height of 30 is left alone.
void Pointer::calculateSelectionArea() {
  auto& a = *_selectionArea;
  a.x = _selectionStartPoint->x;
  a.y = _selectionStartPoint->y;
  a.width = _selectionEndPoint->x - a.x;
  a.height = _selectionEndPoint->y - a.y;
  if (a.width < 0) {
    a.width *= -1;
    a.x -= a.width;
  }
  if (a.height < 0) {
    a.height *= -1;
    a.y -= a.height;
  }
}

void Pointer::stopSelection(bool findItems) {
  Interaction* window = brain();
  if (!_selectionHappening || !window) return;
  _selectionEndPoint->set(window->flixelPointer->x, window->flixelPointer->y);
  calculateSelectionArea();
  // The search needs the finished rectangle, so it runs before the area is set back to zero below.
  if (findItems) window->findItemsWithinState(_itemsInSelectionArea, flixel::FlxG::get_state().get(), _selectionArea.get());
  _selectionHappening = false;
  _selectionArea->set(0, 0, 0, 0);
}

void Pointer::cancelSelection() {
  if (!_selectionHappening) return;
  _selectionCancelled = true;
  // Passing false skips the search, so the list stays as startSelection() emptied it. The flag set
  // above then keeps the coming release from clearing the selection.
  stopSelection(false);
}

void Pointer::handleItemAddition(const std::vector<Ref<flixel::FlxBasic>>& items) {
  Interaction* window = brain();
  if (!window || items.empty()) return;
  bool adding = window->keyPressed(Interaction::KEY_CONTROL);
  if (!adding) window->clearSelection();
  auto& selection = *window->selectedItems;
  for (const auto& item : items) {
    // Items that are not a FlxObject cast to null and are passed over.
    Ref<flixel::FlxObject> object = item.cast<flixel::FlxObject>();
    if (!object) continue;
    bool isSelected = std::find(selection.members.begin(), selection.members.end(), object) != selection.members.end();
    // With Control held, an item that is already selected is toggled off. Without it the selection
    // was emptied above, so found objects are added.
    if (adding && isSelected) selection.remove(object);
    else selection.add(object);
  }
}

void Pointer::update() {
  Interaction* window = brain();
  if (!window || !isActive()) return;
  if (window->pointerJustPressed && !_selectionHappening) startSelection();
  if (_selectionHappening) {
    _selectionEndPoint->set(window->flixelPointer->x, window->flixelPointer->y);
    calculateSelectionArea();
  }
  if (window->pointerJustReleased) {
    if (_selectionHappening) stopSelection(true);
    if (!_itemsInSelectionArea.empty()) {
      // A copy: adding may run listeners that start a new selection.
      auto items = _itemsInSelectionArea;
      handleItemAddition(items);
    } else if (!window->keyPressed(Interaction::KEY_CONTROL) && !_selectionCancelled) {
      window->clearSelection();
    }
  }
}

void Pointer::draw() {
  Interaction* window = brain();
  if (!window || !_selectionHappening) return;
  platform::display::Graphics* gfx = window->getDebugGraphics();
  if (!gfx || !flixel::FlxG::camera) return;
  // The rectangle is in world space and the graphics in screen space: x 120 under a scroll of 100
  // is drawn at 20.
  const auto& scroll = flixel::FlxG::camera->scroll;
  gfx->lineStyle(0.9, 0xBB0000);
  gfx->drawRect(_selectionArea->x - scroll->x, _selectionArea->y - scroll->y, _selectionArea->width,
                _selectionArea->height);
}

}  // namespace flixel::system::debug::interaction::tools

RT_REFLECT(flixel::system::debug::interaction::tools::Pointer, "flixel.system.debug.interaction.tools.Pointer") {
  using T = flixel::system::debug::interaction::tools::Pointer;
  c.constructor<>();
  c.field("_selectionStartPoint", &T::_selectionStartPoint);
  c.field("_selectionEndPoint", &T::_selectionEndPoint);
  c.field("_selectionHappening", &T::_selectionHappening);
  c.field("_selectionCancelled", &T::_selectionCancelled);
  c.field("_selectionArea", &T::_selectionArea);
  c.method("startSelection", &T::startSelection);
  c.method("stopSelection", &T::stopSelection, {platform::rt::Value(true)});
  c.method("cancelSelection", &T::cancelSelection);
  c.method("calculateSelectionArea", &T::calculateSelectionArea);
  c.method("updateConsoleSelection", &T::updateConsoleSelection);
}
