/*
 * Defines the static storage of the Steam controller class, its digital read, and the table that
 * exposes its static members to reflection. The class is used without an instance, so its state is
 * shared by the whole program.
 */
#include "engine/input/actions/FlxSteamController.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

std::vector<platform::rt::Ref<FlxSteamControllerMetadata>> FlxSteamController::controllers;
// Both hooks start unset and are filled by FlxActionManager::constructed(); a later assignment
// replaces the earlier one.
platform::rt::Callable FlxSteamController::onControllerConnect;
platform::rt::Callable FlxSteamController::onOriginUpdate;

// Both handles are ignored: each call returns a new object built from two false values, so callers
// get an object rather than null.
platform::rt::Ref<DigitalActionData> FlxSteamController::getDigitalActionData(int32_t, int32_t) {
  return platform::rt::make<DigitalActionData>(false, false);
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxSteamController, "flixel.input.actions.FlxSteamController") {
  using platform::rt::Value;
  c.constant("CONTROLLER_CONNECT_POLL_TIME", Value(FlxSteamController::CONTROLLER_CONNECT_POLL_TIME));
  c.constant("ORIGIN_DATA_POLL_TIME", Value(FlxSteamController::ORIGIN_DATA_POLL_TIME));
  // The two limits are read through getters, unlike the poll times above, which are registered as
  // fixed constants.
  c.staticProperty("MAX_CONTROLLERS", &FlxSteamController::get_MAX_CONTROLLERS);
  c.staticProperty("MAX_ORIGINS", &FlxSteamController::get_MAX_ORIGINS);
  c.staticField("onControllerConnect", &FlxSteamController::onControllerConnect);
  c.staticField("onOriginUpdate", &FlxSteamController::onOriginUpdate);
  c.staticMethod("init", &FlxSteamController::init);
  c.staticMethod("clear", &FlxSteamController::clear);
  c.staticMethod("getConnectedControllers", &FlxSteamController::getConnectedControllers);
  c.staticMethod("getFirstActiveHandle", &FlxSteamController::getFirstActiveHandle);
  c.staticMethod("getActionSetHandle", &FlxSteamController::getActionSetHandle);
  c.staticMethod("getCurrentActionSet", &FlxSteamController::getCurrentActionSet);
  c.staticMethod("activateActionSet", &FlxSteamController::activateActionSet);
  c.staticMethod("getDigitalActionHandle", &FlxSteamController::getDigitalActionHandle);
  c.staticMethod("getAnalogActionHandle", &FlxSteamController::getAnalogActionHandle);
  c.staticMethod("getDigitalActionData", &FlxSteamController::getDigitalActionData);
  // The braces make the last parameter optional, with a null value when it is left out.
  c.staticMethod("getAnalogActionData", &FlxSteamController::getAnalogActionData, {Value()});
}
