/*
 * Adds x and y values and a callback to the shared action evaluation. The add helpers each build
 * one kind of analog binding and pass it through add into the base class's list. On check the base
 * class clears _x and _y and runs the bindings, and the callback follows once the whole list has
 * been walked. Handlers can therefore read the finished values through get_x and get_y.
 */
#include "engine/input/actions/FlxActionAnalog.h"

#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::input::actions {

using platform::rt::make;
using platform::rt::Ref;

bool FlxActionAnalog::check() {
  bool result = FlxAction::check();
  // _evaluated is false when the base class answered from its cache, so an update followed by a
  // check in the same step runs the callback once. The Ref passed in keeps the action alive during
  // the call.
  if (result && _evaluated && callback) callback(Ref<FlxActionAnalog>(this));
  return result;
}

// Letting go of the callable also releases what it captured, which breaks the cycle when it holds
// this action.
void FlxActionAnalog::destroy() {
  callback = nullptr;
  FlxAction::destroy();
}

// Narrows the base method to analog bindings and returns the derived type, so calls to the other
// helpers can be chained.
FlxActionAnalog* FlxActionAnalog::add(const Ref<FlxActionInputAnalog>& input) {
  addGenericInput(input);
  return this;
}

FlxActionAnalog* FlxActionAnalog::addGamepad(int32_t inputID, int32_t trigger, int32_t axis, int32_t gamepadID) {
  return add(make<FlxActionInputAnalogGamepad>(inputID, trigger, axis, gamepadID));
}

// invertY comes before invertX. Both are plain bools, so swapping them compiles without complaint.
FlxActionAnalog* FlxActionAnalog::addMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                                 double deadZone, bool invertY, bool invertX) {
  return add(make<FlxActionInputAnalogMouseMotion>(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
}

FlxActionAnalog* FlxActionAnalog::addMousePosition(int32_t trigger, int32_t axis) {
  return add(make<FlxActionInputAnalogMousePosition>(trigger, axis));
}

// The button comes first here, ahead of the trigger, unlike in addMouseMotion; both are int32_t,
// so the compiler does not catch a mix-up.
FlxActionAnalog* FlxActionAnalog::addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger, int32_t axis,
                                                             int32_t pixelsPerUnit, double deadZone, bool invertY,
                                                             bool invertX) {
  return add(make<FlxActionInputAnalogClickAndDragMouseMotion>(buttonID, trigger, axis, pixelsPerUnit, deadZone,
                                                               invertY, invertX));
}

// Shows null for an axis without a value, where get_x and get_y would report 0, so the text can
// tell no input from a true zero.
std::string FlxActionAnalog::toString() const {
  auto text = [](const std::optional<double>& v) { return v ? platform::rt::formatFloat(*v) : std::string("null"); };
  return FlxAction::toString() + " x/y:" + text(_x) + "," + text(_y);
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionAnalog, "flixel.input.actions.FlxActionAnalog") {
  using platform::rt::Value;
  using flixel::input::actions::FlxActionAxis;
  // A null name reads as the default, the empty name.
  c.constructor<std::string, platform::rt::Callable>({Value(""), Value()});
  c.field("callback", &FlxActionAnalog::callback);
  c.property("x", &FlxActionAnalog::get_x);
  c.property("y", &FlxActionAnalog::get_y);
  c.method("add", &FlxActionAnalog::add);
  // Defaults fill the parameters from the right: the axis and the gamepad id here, leaving the
  // input id and the trigger required.
  c.method("addGamepad", &FlxActionAnalog::addGamepad,
           {Value(FlxActionAxis::EITHER_AXIS), Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
  // These five values repeat the header's defaults, from axis to invertX; a change there has to be
  // made here too.
  c.method("addMouseMotion", &FlxActionAnalog::addMouseMotion,
           {Value(FlxActionAxis::EITHER_AXIS), Value(10), Value(0.1), Value(false), Value(false)});
  c.method("addMousePosition", &FlxActionAnalog::addMousePosition, {Value(FlxActionAxis::EITHER_AXIS)});
  c.method("addMouseClickAndDragMotion", &FlxActionAnalog::addMouseClickAndDragMotion,
           {Value(FlxActionAxis::EITHER_AXIS), Value(10), Value(0.1), Value(false), Value(false)});
}
