/*
 * Follows one touch point: converts its position to game coordinates, keeps its press state in a
 * separate input object and records a swipe when it ends. setXY and recycle bring in new data;
 * update then advances the input and acts on a press or release.
 */
#include "engine/input/touch/FlxTouch.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::touch {

using platform::rt::make;

FlxTouch::FlxTouch(int32_t x, int32_t y, int32_t pointID)
    : input(make<flixel::input::FlxInput<int32_t>>(pointID)),
      justPressedPosition(flixel::math::FlxPoint::get()),
      flashPoint(make<platform::geom::Point>()) {
  setXY(x, y);
}

void FlxTouch::setXY(int32_t px, int32_t py) {
  if (!flashPoint) flashPoint = make<platform::geom::Point>();
  flashPoint->setTo(px, py);
  // Without a game the coordinates are used unconverted.
  if (FlxG::game) flashPoint = FlxG::game->globalToLocal(flashPoint.get());
  _globalScreenX = toGameX(flashPoint->x);
  _globalScreenY = toGameY(flashPoint->y);
  updatePositions();
}

// Lets the same object serve another touch. The press position and time still belong to the
// earlier touch until an update sees the new press.
void FlxTouch::recycle(int32_t px, int32_t py, int32_t pointID) {
  setXY(px, py);
  // After destroy there is no input, so one is made here; the press position is not, which is why
  // update checks it.
  if (!input) input = make<flixel::input::FlxInput<int32_t>>(pointID);
  input->ID = pointID;
  input->reset();
}

void FlxTouch::update() {
  if (!input) return;
  input->update();
  if (input->get_justPressed()) {
    if (justPressedPosition) justPressedPosition->set(screenX, screenY);
    justPressedTimeInTicks = FlxG::game ? FlxG::game->get_ticks() : 0;
  } else if (input->get_justReleased() && FlxG::swipes) {
    // The swipe runs from the stored press position to the current one, so the position must be up
    // to date before update is called.
    FlxG::swipes->push(platform::rt::Value(
        make<flixel::input::FlxSwipe>(input->ID, justPressedPosition, getScreenPosition(), justPressedTimeInTicks)));
  }
}

void FlxTouch::destroy() {
  input = nullptr;
  // The point came from the pool in the constructor and goes back to it here.
  justPressedPosition = flixel::util::FlxDestroyUtil::put(justPressedPosition);
  flashPoint = nullptr;
}

}  // namespace flixel::input::touch

RT_REFLECT(flixel::input::touch::FlxTouch, "flixel.input.touch.FlxTouch") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t>({Value(0), Value(0), Value(0)});
  c.field("input", &FlxTouch::input);
  c.field("justPressedPosition", &FlxTouch::justPressedPosition);
  c.field("justPressedTimeInTicks", &FlxTouch::justPressedTimeInTicks);
  c.property("touchPointID", &FlxTouch::get_touchPointID);
  c.property("justReleased", &FlxTouch::get_justReleased);
  c.property("released", &FlxTouch::get_released);
  c.property("pressed", &FlxTouch::get_pressed);
  c.property("justPressed", &FlxTouch::get_justPressed);
  c.method("setXY", &FlxTouch::setXY);
  c.method("recycle", &FlxTouch::recycle);
}
