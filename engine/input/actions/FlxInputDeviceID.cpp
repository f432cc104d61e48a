/*
 * Registers the three special device ids for reflection, without a constructor, since the class
 * deletes its default one.
 */
#include "engine/input/actions/FlxInputDeviceID.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxInputDeviceID, "flixel.input.actions.FlxInputDeviceID") {
  using platform::rt::Value;
  c.constant("ALL", Value(FlxInputDeviceID::ALL));
  c.constant("FIRST_ACTIVE", Value(FlxInputDeviceID::FIRST_ACTIVE));
  c.constant("NONE", Value(FlxInputDeviceID::NONE));
}
