/*
 * Gates mouse motion on a button: the inherited update works out the movement, and the override
 * here zeroes it unless the button is down.
 */
#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"

#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

void FlxActionInputAnalogClickAndDragMouseMotion::updateValues(double dx, double dy) {
  // Zeros are passed on instead of returning early, so that letting go of the button also brings
  // both axes to rest.
  if (!FlxActionInputDigitalMouse::isDown(button)) dx = dy = 0;
  FlxActionInputAnalogMouseMotion::updateValues(dx, dy);
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputAnalogClickAndDragMouseMotion,
           "flixel.input.actions.FlxActionInputAnalogClickAndDragMouseMotion") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, int32_t, double, bool, bool>(
      {Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS), Value(10), Value(0.1), Value(false), Value(false)});
  c.field("button", &FlxActionInputAnalogClickAndDragMouseMotion::button);
}
