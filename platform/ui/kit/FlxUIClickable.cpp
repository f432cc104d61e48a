/*
 * Picks the one widget that may react to the pointer. Widgets enter a shared registry on
 * construction and leave it on destruction; drawing stamps them with a pass and a rising order
 * number. The first question after a draw scans the registry for the highest-ordered candidate and
 * caches it. All of this is unsynchronised global state, so drawing and asking belong on one
 * thread, and asking in the middle of a draw would split that pass in two.
 */
#include "platform/ui/kit/FlxUIClickable.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::addons::ui {

namespace {

// Draw passes are told apart by the questions between them: a stamp after
// a question starts a new pass.
int64_t drawPass = 0;
// Never reset between passes; only the relative order counts.
int64_t drawOrder = 0;
bool askedSinceDraw = false;
// The frame's answer, good until the next draw or a new lock.
bool answerKnown = false;
// A plain pointer, which is why the destructor clears it when its widget goes.
FlxUIClickable* answer = nullptr;

// Weak: a lock whose widget has gone locks nothing.
platform::rt::WeakRef<flixel::FlxBasic>& lockRef() {
  static platform::rt::WeakRef<flixel::FlxBasic> lock;
  return lock;
}

}  // namespace

std::vector<FlxUIClickable*>& FlxUIClickable::registry() {
  static std::vector<FlxUIClickable*> widgets;
  return widgets;
}

FlxUIClickable::FlxUIClickable() { registry().push_back(this); }

FlxUIClickable::~FlxUIClickable() {
  auto& widgets = registry();
  widgets.erase(std::remove(widgets.begin(), widgets.end(), this), widgets.end());
  if (answer == this) answerKnown = false, answer = nullptr;
}

void FlxUIClickable::stampDrawn() {
  // If A and B are drawn in pass 0, a question is asked and then only A is drawn, A moves to pass
  // 1. B keeps 0 and is no longer a candidate.
  if (askedSinceDraw) {
    ++drawPass;
    askedSinceDraw = false;
  }
  answerKnown = false;
  _drawnPass = drawPass;
  _drawnOrder = ++drawOrder;
}

bool FlxUIClickable::candidate() const {
  // A widget that was never drawn holds -1, which matches no pass, since they count up from 0.
  if (_drawnPass != drawPass) return false;
  auto* self = const_cast<FlxUIClickable*>(this)->clickTarget();
  if (!self || !self->get_exists() || !self->get_visible() || !self->get_active()) return false;
  auto* lock = lockRef().get();
  if (lock && !contains(lock, self)) return false;
  return pointerOver();
}

FlxUIClickable* FlxUIClickable::topmost() {
  askedSinceDraw = true;
  if (answerKnown) return answer;
  answer = nullptr;
  for (FlxUIClickable* widget : registry())
    if ((!answer || widget->_drawnOrder > answer->_drawnOrder) && widget->candidate()) answer = widget;
  answerKnown = true;
  return answer;
}

bool FlxUIClickable::takesPointer() { return topmost() == this; }

flixel::FlxBasic* FlxUIClickable::get_focusLock() { return lockRef().get(); }

void FlxUIClickable::set_focusLock(flixel::FlxBasic* widget) {
  lockRef() = widget;
  // The cached answer was chosen under the old lock.
  answerKnown = false;
}

void FlxUIClickable::releaseLock(flixel::FlxBasic* widget) {
  // Only the holder's own lock is lifted; a lock on another widget stays.
  if (widget && lockRef().get() == widget) set_focusLock(nullptr);
}

bool FlxUIClickable::contains(flixel::FlxBasic* root, flixel::FlxBasic* widget) {
  if (!root || !widget) return false;
  if (root == widget) return true;
  auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(root);
  if (!group) return false;
  for (int32_t i = 0; i < group->get_length(); ++i)
    if (contains(group->memberAt(i), widget)) return true;
  return false;
}

bool FlxUIClickable::mouseOver(const flixel::FlxBasic& widget, std::initializer_list<flixel::FlxObject*> parts) {
  if (!flixel::FlxG::mouse) return false;
  auto cameras = widget.get_cameras();
  if (!cameras) return false;
  auto point = flixel::math::FlxPoint::get();
  bool over = false;
  for (const auto& camera : cameras->items) {
    if (!camera) continue;
    // Cameras can differ in scroll and zoom, so the mouse position is worked out anew for each.
    flixel::FlxG::mouse->getWorldPosition(camera.get(), point);
    for (flixel::FlxObject* part : parts)
      if (part && part->overlapsPoint(point, true, camera.get())) over = true;
    if (over) break;
  }
  // The point is borrowed from a pool, so every path after get() must reach this line.
  point->put();
  return over;
}

}  // namespace flixel::addons::ui
