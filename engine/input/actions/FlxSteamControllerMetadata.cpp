/*
 * Registers the metadata class under its dotted name, with a constructor that takes no arguments
 * and four fields bound by member pointer.
 */
#include "engine/input/actions/FlxSteamControllerMetadata.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxSteamControllerMetadata, "flixel.input.actions.FlxSteamControllerMetadata") {
  c.constructor<>();
  c.field("handle", &FlxSteamControllerMetadata::handle);
  c.field("actionSet", &FlxSteamControllerMetadata::actionSet);
  c.field("active", &FlxSteamControllerMetadata::active);
  c.field("connected", &FlxSteamControllerMetadata::connected);
}
