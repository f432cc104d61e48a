/*
 * Reads a digital Steam action into an input of its own. update polls FlxSteamController and
 * presses or releases steamInput, which check compares with the trigger; getSteamControllerData
 * polls directly and leaves that input alone.
 */
#include "engine/input/actions/FlxActionInputDigitalSteam.h"

#include "engine/input/actions/FlxSteamController.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

FlxActionInputDigitalSteam::FlxActionInputDigitalSteam(int32_t actionHandle, int32_t trigger, int32_t deviceHandle)
    : FlxActionInputDigital(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, deviceHandle),
      steamInput(platform::rt::make<flixel::input::FlxInput<int32_t>>(actionHandle)) {}

int32_t FlxActionInputDigitalSteam::resolve(int32_t handle) {
  // Resolved at each poll, not once in the constructor, so a change of the first active controller
  // is followed. Other handles pass through unchanged.
  return handle == FlxInputDeviceID::FIRST_ACTIVE ? FlxSteamController::getFirstActiveHandle() : handle;
}

void FlxActionInputDigitalSteam::update() {
  auto data = FlxSteamController::getDigitalActionData(resolve(deviceID), inputID);
  // An inactive action counts as released even if its bState is set.
  if (data->bActive && data->bState) steamInput->press();
  else steamInput->releaseInput();
}

bool FlxActionInputDigitalSteam::check(FlxAction*) { return steamInput->hasState(trigger); }

bool FlxActionInputDigitalSteam::getSteamControllerData(int32_t controllerHandle) const {
  // Uses the handle given by the caller, not the binding's deviceID.
  auto data = FlxSteamController::getDigitalActionData(resolve(controllerHandle), inputID);
  return data->bActive && data->bState;
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalSteam, "flixel.input.actions.FlxActionInputDigitalSteam") {
  c.constructor<int32_t, int32_t, int32_t>({platform::rt::Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
  c.field("steamInput", &FlxActionInputDigitalSteam::steamInput);
  c.method("getSteamControllerData", &FlxActionInputDigitalSteam::getSteamControllerData);
}
