/*
 * Turns the stage's touch begin, move and end events into FlxTouch objects that the game can poll.
 * Events change a touch as they arrive; update() then advances each touch or retires it once its
 * input reads RELEASED. A live touch sits both in list and in _touchesCache, and the two must
 * change together; a retired one waits in _inactiveTouches until recycle() gives it a new id. The
 * constructor starts listening and destroy() ends it, after which the handlers do nothing.
 */
#include "engine/input/touch/FlxTouchManager.h"

#include "engine/core/FlxG.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Multitouch.h"

namespace flixel::input::touch {

using platform::app::TouchEvent;
using platform::rt::toInt32;

int32_t FlxTouchManager::maxTouchPoints = 0;

FlxTouchManager::FlxTouchManager() {
  maxTouchPoints = platform::ui::Multitouch::get_maxTouchPoints();
  platform::ui::Multitouch::set_inputMode(platform::ui::Multitouch::TOUCH_POINT);
  // Kept as members because listen(false) has to hand the stage the same callables it was given;
  // they must be bound before listen(true) passes them on.
  _onBegin = platform::rt::Callable::bind(this, &FlxTouchManager::handleTouchBegin);
  _onEnd = platform::rt::Callable::bind(this, &FlxTouchManager::handleTouchEnd);
  _onMove = platform::rt::Callable::bind(this, &FlxTouchManager::handleTouchMove);
  listen(true);
}

void FlxTouchManager::listen(bool on) {
  // Turning off uses the remembered stage instead of asking FlxG again, so the listeners come off
  // the stage they were added to. With no stage, or one that is already gone, there is nothing to
  // do.
  if (on) _stage = FlxG::get_stage();
  platform::display::Stage* stage = _stage.get();
  if (!stage) return;
  if (on) {
    stage->addEventListener(TouchEvent::TOUCH_BEGIN, _onBegin);
    stage->addEventListener(TouchEvent::TOUCH_END, _onEnd);
    stage->addEventListener(TouchEvent::TOUCH_MOVE, _onMove);
  } else {
    stage->removeEventListener(TouchEvent::TOUCH_BEGIN, _onBegin);
    stage->removeEventListener(TouchEvent::TOUCH_END, _onEnd);
    stage->removeEventListener(TouchEvent::TOUCH_MOVE, _onMove);
    _stage = nullptr;
  }
}

FlxTouch* FlxTouchManager::getByID(int32_t touchPointID) const {
  auto found = _touchesCache.find(touchPointID);
  return found == _touchesCache.end() ? nullptr : found->second.get();
}

FlxTouch* FlxTouchManager::getFirst() const { return list.empty() ? nullptr : list.front().get(); }

std::vector<FlxTouchManager::TouchRef> FlxTouchManager::collect(bool (FlxTouch::*test)() const,
                                                                std::vector<TouchRef>* touchArray) const {
  // Gathered apart from touchArray, so a caller may even pass list itself: the loop is over before
  // the array is overwritten.
  std::vector<TouchRef> found;
  for (const TouchRef& touch : list)
    if (touch && ((*touch).*test)()) found.push_back(touch);
  if (touchArray) *touchArray = found;
  return found;
}

std::vector<FlxTouchManager::TouchRef> FlxTouchManager::justStarted(std::vector<TouchRef>* touchArray) const {
  return collect(&FlxTouch::get_justPressed, touchArray);
}

std::vector<FlxTouchManager::TouchRef> FlxTouchManager::justReleased(std::vector<TouchRef>* touchArray) const {
  return collect(&FlxTouch::get_justReleased, touchArray);
}

void FlxTouchManager::update() {
  // Backwards, so an erase shifts only entries already visited. With A released, B held and C
  // released, C is retired, B updated, then A retired, and the next recycle() takes A.
  for (size_t i = list.size(); i-- > 0;) {
    TouchRef touch = list[i];
    if (touch->input && touch->input->current == FlxInputState::RELEASED) {
      touch->input->reset();
      _touchesCache.erase(touch->get_touchPointID());
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      _inactiveTouches.push_back(touch);
    } else {
      touch->update();
    }
  }
}

void FlxTouchManager::reset() {
  // The ids go too, so a later move or end event for a finger still down finds no touch and is
  // ignored.
  _touchesCache.clear();
  for (const TouchRef& touch : list) {
    if (touch->input) touch->input->reset();
    _inactiveTouches.push_back(touch);
  }
  list.clear();
}

void FlxTouchManager::destroy() {
  listen(false);
  flixel::util::FlxDestroyUtil::destroyArray(list);
  flixel::util::FlxDestroyUtil::destroyArray(_inactiveTouches);
  _touchesCache.clear();
  // The handlers can also be called directly, as scripts may do, so removing the listeners alone
  // would not stop them.
  _destroyed = true;
}

// The touch must already carry its new id, since the cache key is read from it. The returned
// pointer is borrowed; list and the cache hold the references.
FlxTouch* FlxTouchManager::add(const TouchRef& touch) {
  list.push_back(touch);
  _touchesCache[touch->get_touchPointID()] = touch;
  return touch.get();
}

FlxTouch* FlxTouchManager::recycle(int32_t x, int32_t y, int32_t pointID) {
  if (!_inactiveTouches.empty()) {
    TouchRef touch = _inactiveTouches.back();
    _inactiveTouches.pop_back();
    touch->recycle(x, y, pointID);
    return add(touch);
  }
  return add(platform::rt::make<FlxTouch>(x, y, pointID));
}

void FlxTouchManager::handleTouchBegin(TouchEventRef event) {
  if (_destroyed || !event) return;
  int32_t x = toInt32(event->stageX), y = toInt32(event->stageY);
  // An id still in the cache is pressed again in place, for example when a touch begins before
  // update() has retired the last one with that id. Recycling here would leave two list entries
  // for one id.
  FlxTouch* touch = getByID(event->touchPointID);
  if (touch)
    touch->setXY(x, y);
  else
    touch = recycle(x, y, event->touchPointID);
  if (touch->input) touch->input->press();
}

void FlxTouchManager::handleTouchEnd(TouchEventRef event) {
  if (_destroyed || !event) return;
  // Only the state changes here. The touch stays in list so that justReleased() can report it, and
  // update() takes it out later.
  if (FlxTouch* touch = getByID(event->touchPointID))
    if (touch->input) touch->input->releaseInput();
}

void FlxTouchManager::handleTouchMove(TouchEventRef event) {
  if (_destroyed || !event) return;
  if (FlxTouch* touch = getByID(event->touchPointID)) touch->setXY(toInt32(event->stageX), toInt32(event->stageY));
}

}  // namespace flixel::input::touch

RT_REFLECT(flixel::input::touch::FlxTouchManager, "flixel.input.touch.FlxTouchManager") {
  c.constructor<>();
  c.field("list", &FlxTouchManager::list);
  c.staticField("maxTouchPoints", &FlxTouchManager::maxTouchPoints);
  c.method("getByID", &FlxTouchManager::getByID);
  c.method("getFirst", &FlxTouchManager::getFirst);
  c.method("justStarted", &FlxTouchManager::rt_justStarted);
  c.method("justReleased", &FlxTouchManager::rt_justReleased);
  c.method("handleTouchBegin", &FlxTouchManager::handleTouchBegin);
  c.method("handleTouchEnd", &FlxTouchManager::handleTouchEnd);
  c.method("handleTouchMove", &FlxTouchManager::handleTouchMove);
}
