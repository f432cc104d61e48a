/*
 * Tracks a gamepad input as pressed or released. update finds the pad or pads meant by deviceID
 * and presses or releases the binding's own input; check merely compares that input with the
 * trigger, so update has to run before it in each evaluation.
 */
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using flixel::input::FlxInputState;
using flixel::input::gamepad::FlxGamepad;
using flixel::input::gamepad::FlxGamepadInputID;
using platform::rt::Ref;

FlxActionInputDigitalGamepad::FlxActionInputDigitalGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID)
    : FlxActionInputDigital(FlxInputDevice::GAMEPAD, inputID, trigger, gamepadID),
      input(platform::rt::make<flixel::input::FlxInput<int32_t>>(inputID)) {}

void FlxActionInputDigitalGamepad::update() {
  auto* pads = FlxG::gamepads.get();
  if (deviceID == FlxInputDeviceID::ALL) {
    // One pad holding the button is enough. Both states are asked for, so a press that has just
    // begun counts as down too.
    bool down = pads && (pads->anyHasState(inputID, FlxInputState::PRESSED) ||
                         pads->anyHasState(inputID, FlxInputState::JUST_PRESSED));
    if (down) input->press();
    else input->releaseInput();
    return;
  }
  Ref<FlxGamepad> pad;
  // A negative ID that is neither ALL nor FIRST_ACTIVE finds no pad and so ends as released.
  if (pads && deviceID == FlxInputDeviceID::FIRST_ACTIVE) pad = pads->getFirstActiveGamepad();
  else if (pads && deviceID >= 0) pad = pads->getByID(deviceID);
  if (!pad) {
    // An unplugged pad holds nothing: a slot-bound control must not stay
    // pressed until the pad comes back.
    input->releaseInput();
    return;
  }
  // For ANY with a RELEASED trigger the pad is asked about released buttons directly, and the
  // answer decides the input. With the other triggers, ANY goes on to the pressed test below.
  if (inputID == FlxGamepadInputID::ANY && trigger == FlxInputState::RELEASED) {
    if (pad->anyButton(FlxInputState::RELEASED)) input->releaseInput();
    else input->press();
    return;
  }
  if (pad->checkStatus(inputID, FlxInputState::PRESSED) || pad->checkStatus(inputID, FlxInputState::JUST_PRESSED))
    input->press();
  else
    input->releaseInput();
}

// The action is not used: a digital binding has no x or y to hand over.
bool FlxActionInputDigitalGamepad::check(FlxAction*) { return input->hasState(trigger); }

// Device and type are written by name, the IDs and the trigger as plain numbers.
std::string FlxActionInputDigitalGamepad::toString() const {
  return "FlxActionInputDigitalGamepad{inputID:" + std::to_string(inputID) + ",trigger:" + std::to_string(trigger) +
         ",deviceID:" + std::to_string(deviceID) +
         ",device:" + std::string(flixel::util::FlxEnumValues<FlxInputDevice>::nameOf(device)) +
         ",type:" + std::string(flixel::util::FlxEnumValues<FlxInputType>::nameOf(type)) + "}";
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalGamepad, "flixel.input.actions.FlxActionInputDigitalGamepad") {
  // The default applies to the last parameter, the gamepad ID.
  c.constructor<int32_t, int32_t, int32_t>({platform::rt::Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
  c.field("input", &FlxActionInputDigitalGamepad::input);
  c.method("toString", &FlxActionInputDigitalGamepad::toString);
}
