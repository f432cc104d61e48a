/*
 * Decides which sprite holds the mouse and when a hold becomes a drag. Sprites are offered through
 * `addToStack`; `update` picks one while the button is down, watches it for movement, and lets it
 * go when the button comes up or the mouse leaves the permitted zone. The chosen sprite is told of
 * each change through its own handlers. The state is static, so `clear`, and `destroy` through it,
 * resets it for all instances.
 */
#include "engine/addons/plugin/FlxMouseControl.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/display/FlxExtendedSprite.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

namespace flixel::addons::plugin {

using flixel::math::FlxMath;
using flixel::math::FlxPoint;

std::string FlxMouseControl::sortIndex = "y";
int32_t FlxMouseControl::sortOrder = FlxMouseControl::ASCENDING;
bool FlxMouseControl::isDragging = false;
FlxMouseControl::SpriteRef FlxMouseControl::dragTarget;
FlxMouseControl::SpriteRef FlxMouseControl::clickTarget;
int32_t FlxMouseControl::speedX = 0;
int32_t FlxMouseControl::speedY = 0;
platform::rt::Ref<flixel::math::FlxRect> FlxMouseControl::mouseZone;
bool FlxMouseControl::linkToDeadZone = false;
std::vector<FlxMouseControl::SpriteRef> FlxMouseControl::_clickStack;
platform::rt::Ref<flixel::math::FlxPoint> FlxMouseControl::_clickCoords;
bool FlxMouseControl::_hasClickTarget = false;
int32_t FlxMouseControl::_oldX = 0;
int32_t FlxMouseControl::_oldY = 0;

FlxMouseControl::FlxMouseControl() {
  // One mouse: a second plug-in takes over the first one's point.
  if (_clickCoords) {
    _clickCoords->set(0, 0);
  } else {
    _clickCoords = FlxPoint::get();
  }
}

void FlxMouseControl::addToStack(const SpriteRef& item) {
  if (!item) return;
  // With no zone or no mouse the candidate is accepted. The position is floored first, so 12.9 is
  // tested as 12.
  if (mouseZone && FlxG::mouse &&
      !FlxMath::pointInFlxRect(std::floor(FlxG::mouse->x), std::floor(FlxG::mouse->y), mouseZone))
    return;
  _clickStack.push_back(item);
}

void FlxMouseControl::clear() {
  // The point goes back to its pool here; `assignClickedSprite` fetches a new one at the next
  // click.
  _clickCoords = flixel::util::FlxDestroyUtil::put(_clickCoords);
  _hasClickTarget = false;
  // The local reference keeps this call independent of `clickTarget`, which the handler may
  // change.
  if (SpriteRef target = clickTarget) target->mouseReleasedHandler();
  clickTarget = nullptr;
  isDragging = false;
  if (SpriteRef target = dragTarget) target->stopDrag();
  speedX = speedY = 0;
  dragTarget = nullptr;
  mouseZone = nullptr;
  linkToDeadZone = false;
  _clickStack.clear();
}

void FlxMouseControl::destroy() {
  clear();
  FlxBasic::destroy();
}

// A numeric property read by name, truncated; anything else counts as 0.
static int32_t sortValue(flixel::addons::display::FlxExtendedSprite& sprite) {
  platform::rt::Value v;
  try {
    v = platform::rt::Reflection::getField(sprite, FlxMouseControl::sortIndex);
  } catch (const std::exception&) {
    // If the read fails for all candidates they tie, and the order in which they were added
    // decides.
    return 0;
  }
  // Fractions are dropped, so 40.2 and 40.9 count as equal.
  return v.isFloat() ? platform::rt::toInt32(v.asFloat()) : v.asInt();
}

int32_t FlxMouseControl::sortHandler(const SpriteRef& item1, const SpriteRef& item2) {
  const int32_t a = sortValue(*item1);
  const int32_t b = sortValue(*item2);
  // ASCENDING is -1, so a `y` of 40 sorts before 90 and 90 ends up at the back, where the click is
  // taken from. DESCENDING would pick 40.
  if (a < b) return sortOrder;
  if (a > b) return -sortOrder;
  return 0;
}

// Needs a non-empty stack and an existing mouse; `update` checks both before calling.
void FlxMouseControl::assignClickedSprite() {
  // The sort is stable, so among equal values the sprite added last stays at the back and wins.
  if (_clickStack.size() > 1)
    std::stable_sort(_clickStack.begin(), _clickStack.end(),
                     [](const SpriteRef& a, const SpriteRef& b) { return sortHandler(a, b) < 0; });
  clickTarget = _clickStack.back();
  _clickStack.pop_back();
  if (!_clickCoords) _clickCoords = FlxPoint::get();
  FlxG::mouse->getWorldPosition(nullptr, _clickCoords);
  _hasClickTarget = true;
  // The losing candidates are dropped, or a later press could pick them.
  _clickStack.clear();
  // The shared state is complete by now, so the handler finds its own sprite in `clickTarget`.
  SpriteRef target = clickTarget;
  target->mousePressedHandler();
}

void FlxMouseControl::releaseMouse() {
  // The handler runs before the fields are reset, so it can still see whether a drag was in
  // progress.
  if (SpriteRef target = clickTarget) target->mouseReleasedHandler();
  _hasClickTarget = false;
  clickTarget = nullptr;
  isDragging = false;
  dragTarget = nullptr;
}

void FlxMouseControl::update(double elapsed) {
  FlxBasic::update(elapsed);
  auto* mouse = FlxG::mouse.get();
  if (!mouse) return;
  // Screen pixels moved since the last update, not per second: from 100 to 110 gives 10. Set
  // before the handlers run, so they see the current speed.
  speedX = mouse->screenX - _oldX;
  speedY = mouse->screenY - _oldY;
  _oldX = mouse->screenX;
  _oldY = mouse->screenY;
  const bool down = mouse->get_pressed();
  if (_hasClickTarget && clickTarget) {
    if (down) {
      // A drag starts once the world position differs from that of the press, so a press without
      // movement stays a click.
      if (!isDragging && clickTarget->draggable && _clickCoords &&
          (_clickCoords->x != mouse->x || _clickCoords->y != mouse->y)) {
        isDragging = true;
        dragTarget = clickTarget;
        SpriteRef target = dragTarget;
        target->startDrag();
      }
    } else {
      releaseMouse();
    }
    // Tested again because the release above, or a handler, may have emptied it.
    if (clickTarget) {
      const bool inside = linkToDeadZone
                              ? FlxMath::mouseInFlxRect(false, FlxG::camera ? FlxG::camera->deadzone : nullptr)
                              : FlxMath::mouseInFlxRect(true, mouseZone);
      // Leaving the zone ends the hold even though the button is still down.
      if (!inside) releaseMouse();
    }
  } else if (down && !_clickStack.empty()) {
    // Depends on the button being held, not on the moment it went down, so a candidate added
    // during a hold without a target is taken too.
    assignClickedSprite();
  }
}

}  // namespace flixel::addons::plugin

RT_REFLECT(flixel::addons::plugin::FlxMouseControl, "flixel.addons.plugin.FlxMouseControl") {
  using platform::rt::Value;
  using T = flixel::addons::plugin::FlxMouseControl;
  c.constructor<>();
  c.constant("ASCENDING", Value(T::ASCENDING));
  c.constant("DESCENDING", Value(T::DESCENDING));
  // Both sort settings are read at every sort, so a change applies from the next click.
  c.staticField("sortIndex", &T::sortIndex);
  c.staticField("sortOrder", &T::sortOrder);
  c.staticField("isDragging", &T::isDragging);
  c.staticField("dragTarget", &T::dragTarget);
  c.staticField("clickTarget", &T::clickTarget);
  c.staticField("speedX", &T::speedX);
  c.staticField("speedY", &T::speedY);
  c.staticField("mouseZone", &T::mouseZone);
  c.staticField("linkToDeadZone", &T::linkToDeadZone);
  c.staticMethod("addToStack", &T::addToStack);
  c.staticMethod("clear", &T::clear);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}
