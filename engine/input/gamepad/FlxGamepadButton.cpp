/*
 * Makes the button class constructible by name, with 0 as the default ID.
 */
#include "engine/input/gamepad/FlxGamepadButton.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::gamepad::FlxGamepadButton, "flixel.input.gamepad.FlxGamepadButton") {
  c.constructor<int32_t>({platform::rt::Value(0)});
  c.field("value", &FlxGamepadButton::value);
}
