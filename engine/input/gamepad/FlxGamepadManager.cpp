#include "engine/input/gamepad/FlxGamepadManager.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::gamepad::FlxGamepadManager, "flixel.input.gamepad.FlxGamepadManager") { c.constructor<>(); }
