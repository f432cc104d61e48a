/*
 * Only registers the base of digital bindings for reflection; the default device repeats the one
 * in its header.
 */
#include "engine/input/actions/FlxActionInputDigital.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxActionInputDigital, "flixel.input.actions.FlxActionInputDigital") {
  using platform::rt::Value;
  c.constructor<flixel::input::actions::FlxInputDevice, int32_t, int32_t, int32_t>(
      {Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
}
