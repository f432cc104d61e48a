/*
 * Turns successive mouse positions into scaled movement. update passes the current position to
 * updateXYPosition, which subtracts the stored one, applies inversion, scale and dead zone, and
 * calls the virtual updateValues, where a subclass can still change the result.
 */
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

// The divisor is made positive here only; updateXYPosition divides by the field as it finds it.
FlxActionInputAnalogMouseMotion::FlxActionInputAnalogMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                                                 double deadZone, bool invertY, bool invertX)
    : FlxActionInputAnalog(FlxInputDevice::MOUSE, -1, trigger, axis),
      pixelsPerUnit(pixelsPerUnit <= 0 ? 1 : pixelsPerUnit),
      deadZone(deadZone),
      invertX(invertX),
      invertY(invertY) {}

void FlxActionInputAnalogMouseMotion::update() {
  if (!FlxG::mouse) return;
  updateXYPosition(FlxG::mouse->x, FlxG::mouse->y);
}

void FlxActionInputAnalogMouseMotion::updateXYPosition(double px, double py) {
  double dx = px - lastX, dy = py - lastY;
  // The position is stored even if the movement is then cut, so small movements do not add up over
  // several updates.
  lastX = px;
  lastY = py;
  if (invertX) dx = -dx;
  if (invertY) dy = -dy;
  dx /= pixelsPerUnit;
  dy /= pixelsPerUnit;
  // The dead zone is in units, not pixels: at 10 pixels per unit and 0.1, half a pixel gives 0.05
  // and becomes 0, while one pixel gives 0.1 and is kept.
  if (std::abs(dx) < deadZone) dx = 0;
  if (std::abs(dy) < deadZone) dy = 0;
  updateValues(dx, dy);
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputAnalogMouseMotion,
           "flixel.input.actions.FlxActionInputAnalogMouseMotion") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, double, bool, bool>(
      {Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS), Value(10), Value(0.1), Value(false), Value(false)});
  c.field("lastX", &FlxActionInputAnalogMouseMotion::lastX);
  c.field("lastY", &FlxActionInputAnalogMouseMotion::lastY);
  c.field("pixelsPerUnit", &FlxActionInputAnalogMouseMotion::pixelsPerUnit);
  c.field("deadZone", &FlxActionInputAnalogMouseMotion::deadZone);
  c.field("invertX", &FlxActionInputAnalogMouseMotion::invertX);
  c.field("invertY", &FlxActionInputAnalogMouseMotion::invertY);
  c.method("updateXYPosition", &FlxActionInputAnalogMouseMotion::updateXYPosition);
}
