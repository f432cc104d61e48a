#include "engine/input/touch/FlxTouchManager.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::touch::FlxTouchManager, "flixel.input.touch.FlxTouchManager") { c.constructor<>(); }
