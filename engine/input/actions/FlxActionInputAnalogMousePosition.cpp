/*
 * Reports the mouse position itself and counts an axis as moved when it differs from the stored
 * value, not when it is nonzero.
 */
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

void FlxActionInputAnalogMousePosition::update() {
  if (FlxG::mouse) updateValues(FlxG::mouse->x, FlxG::mouse->y);
}

void FlxActionInputAnalogMousePosition::updateValues(double newX, double newY) {
  // x and y still hold the previous position here, so they may be overwritten only after both
  // comparisons. Going from 300 to 301 presses; staying at 301 releases.
  if (newX != x) xMoved->press();
  else xMoved->releaseInput();
  if (newY != y) yMoved->press();
  else yMoved->releaseInput();
  x = newX;
  y = newY;
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputAnalogMousePosition,
           "flixel.input.actions.FlxActionInputAnalogMousePosition") {
  c.constructor<int32_t, int32_t>({platform::rt::Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS)});
}
