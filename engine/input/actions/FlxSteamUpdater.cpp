/*
 * Registers the updater under its dotted name, with an argument-free constructor and its two time
 * fields.
 */
#include "engine/input/actions/FlxSteamUpdater.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxSteamUpdater, "flixel.input.actions.FlxSteamUpdater") {
  c.constructor<>();
  c.field("controllerTime", &FlxSteamUpdater::controllerTime);
  c.field("originTime", &FlxSteamUpdater::originTime);
}
