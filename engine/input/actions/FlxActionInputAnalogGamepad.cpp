/*
 * Reads one gamepad control into x and y at each update and passes them to the inherited
 * updateValues, which derives the moved states. The pad is looked up anew each time, so a
 * FIRST_ACTIVE binding follows a change of the active pad. Controls with a single value fill x and
 * leave y at 0.
 */
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using flixel::input::FlxInputState;
using flixel::input::gamepad::FlxGamepadInputID;

void FlxActionInputAnalogGamepad::update() {
  // All gamepads at once give no one value: the last values stay.
  if (deviceID == FlxInputDeviceID::ALL) return;
  auto* pads = FlxG::gamepads.get();
  platform::rt::Ref<flixel::input::gamepad::FlxGamepad> pad;
  if (pads && deviceID == FlxInputDeviceID::FIRST_ACTIVE) pad = pads->getFirstActiveGamepad();
  else if (pads && deviceID >= 0) pad = pads->getByID(deviceID);
  // Unlike the return for ALL above, a missing pad sends zeros, so a stick held when its pad
  // disappears does not stay moved.
  if (!pad) {
    updateValues(0, 0);
    return;
  }
  auto pressed = [&](int32_t id) { return pad->checkStatus(id, FlxInputState::PRESSED); };
  switch (inputID) {
    case FlxGamepadInputID::LEFT_TRIGGER:
    case FlxGamepadInputID::RIGHT_TRIGGER:
    case FlxGamepadInputID::POINTER_X:
    case FlxGamepadInputID::POINTER_Y: updateValues(pad->getAxis(inputID), 0); break;
    case FlxGamepadInputID::LEFT_ANALOG_STICK:
    case FlxGamepadInputID::RIGHT_ANALOG_STICK: updateValues(pad->getXAxis(inputID), pad->getYAxis(inputID)); break;
    case FlxGamepadInputID::DPAD: {
      // Left wins when left and right are both held: the result is -1, not 0.
      double dx = pressed(FlxGamepadInputID::DPAD_LEFT) ? -1 : pressed(FlxGamepadInputID::DPAD_RIGHT) ? 1 : 0;
      // Up is the negative direction and wins over down; up with right gives (1, -1).
      double dy = pressed(FlxGamepadInputID::DPAD_UP) ? -1 : pressed(FlxGamepadInputID::DPAD_DOWN) ? 1 : 0;
      updateValues(dx, dy);
      break;
    }
    // For any other ID the values and moved states stay as they were.
    default: break;
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputAnalogGamepad, "flixel.input.actions.FlxActionInputAnalogGamepad") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, int32_t>({Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS),
                                                     Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
}
