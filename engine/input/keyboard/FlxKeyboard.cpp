#include "engine/input/keyboard/FlxKeyboard.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::keyboard::FlxKeyboard, "flixel.input.keyboard.FlxKeyboard") { c.constructor<>(); }
