/*
 * Registers the debugger container by name, with a constructor without arguments.
 */
#include "engine/debug/FlxDebugger.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::debug::FlxDebugger, "flixel.system.debug.FlxDebugger") { c.constructor<>(); }
