/*
 * Only registers the Steam analog binding for reflection, with constructor defaults that have to
 * stay equal to those in its header.
 */
#include "engine/input/actions/FlxActionInputAnalogSteam.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxActionInputAnalogSteam, "flixel.input.actions.FlxActionInputAnalogSteam") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, int32_t>(
      {Value(flixel::input::actions::FlxActionAxis::EITHER_AXIS), Value(flixel::input::actions::FlxInputDeviceID::ALL)});
}
