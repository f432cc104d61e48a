/*
 * Turns a pair of axis values into a moved state per axis and tests those states against the
 * binding's trigger. updateValues presses or releases the two inputs and stores the numbers; check
 * reads the states through passes and, on a pass, offers the numbers to the action. check reads no
 * device itself, so the values have to be updated before it in each evaluation.
 */
#include "engine/input/actions/FlxActionInputAnalog.h"

#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxAction.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using flixel::input::FlxInputState;

namespace {

bool isReleased(int32_t state) { return state == FlxInputState::RELEASED || state == FlxInputState::JUST_RELEASED; }
bool isPressed(int32_t state) { return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED; }

}  // namespace

// Each axis has an input of its own, so one can just start moving while the other is at rest or
// already in motion.
FlxActionInputAnalog::FlxActionInputAnalog(FlxInputDevice device, int32_t inputID, int32_t trigger, int32_t axis,
                                           int32_t deviceID)
    : FlxActionInput(FlxInputType::ANALOG, device, inputID, trigger, deviceID),
      axis(axis),
      xMoved(platform::rt::make<flixel::input::FlxInput<int32_t>>(0)),
      yMoved(platform::rt::make<flixel::input::FlxInput<int32_t>>(1)) {}

// Each call presses or releases both inputs, even when nothing changed: (0.5, 0) presses xMoved
// and releases yMoved.
void FlxActionInputAnalog::updateValues(double newX, double newY) {
  // NaN is not 0, so it counts as moved.
  if (newX != 0) xMoved->press();
  else xMoved->releaseInput();
  if (newY != 0) yMoved->press();
  else yMoved->releaseInput();
  x = newX;
  y = newY;
}

bool FlxActionInputAnalog::checkAxis(bool whichAxis, int32_t state) const {
  return (whichAxis == A_X ? xMoved : yMoved)->hasState(state);
}

// With EITHER_AXIS a start is reported only when the whole stick starts from
// rest, and a stop only when it comes to rest.
bool FlxActionInputAnalog::passes() const {
  int32_t sx = xMoved->current, sy = yMoved->current;
  switch (axis) {
    case FlxActionAxis::X_AXIS: return compareState(trigger, sx);
    case FlxActionAxis::Y_AXIS: return compareState(trigger, sy);
    case FlxActionAxis::BOTH_AXES: return compareState(trigger, sx) && compareState(trigger, sy);
    case FlxActionAxis::EITHER_AXIS:
      switch (trigger) {
        case FlxInputState::PRESSED: return isPressed(sx) || isPressed(sy);
        case FlxInputState::RELEASED: return isReleased(sx) || isReleased(sy);
        case FlxInputState::JUST_PRESSED:
          // x JUST_PRESSED with y PRESSED fails, because the stick was already moving along y.
          // Both axes starting in the same update pass.
          return (sx == FlxInputState::JUST_PRESSED && (sy == FlxInputState::JUST_PRESSED || isReleased(sy))) ||
                 (sy == FlxInputState::JUST_PRESSED && isReleased(sx));
        case FlxInputState::JUST_RELEASED:
          // isReleased includes JUST_RELEASED, so two axes coming to rest together pass, while x
          // JUST_RELEASED with y still PRESSED does not.
          return (sx == FlxInputState::JUST_RELEASED && isReleased(sy)) ||
                 (sy == FlxInputState::JUST_RELEASED && isReleased(sx));
        default: return false;
      }
    default: return false;
  }
}

bool FlxActionInputAnalog::check(FlxAction* action) {
  bool passed = passes();
  if (passed && action) {
    // An axis the action already holds is left alone. The two are tested separately, so x and y
    // may come from different bindings.
    if (!action->_x) action->_x = x;
    if (!action->_y) action->_y = y;
  }
  return passed;
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputAnalog, "flixel.input.actions.FlxActionInputAnalog") {
  using platform::rt::Value;
  // The defaults for axis and device repeat those of the C++ constructor and have to change with
  // them.
  c.constructor<flixel::input::actions::FlxInputDevice, int32_t, int32_t, int32_t, int32_t>(
      {Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS),
       Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
  c.constant("A_X", Value(FlxActionInputAnalog::A_X));
  c.constant("A_Y", Value(FlxActionInputAnalog::A_Y));
  c.field("axis", &FlxActionInputAnalog::axis);
  c.field("x", &FlxActionInputAnalog::x);
  c.field("y", &FlxActionInputAnalog::y);
  c.field("xMoved", &FlxActionInputAnalog::xMoved);
  c.field("yMoved", &FlxActionInputAnalog::yMoved);
  c.method("updateValues", &FlxActionInputAnalog::updateValues);
  c.method("checkAxis", &FlxActionInputAnalog::checkAxis);
}
