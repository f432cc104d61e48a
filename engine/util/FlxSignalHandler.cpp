/*
 * Registers the handler by name, with both constructor arguments optional and `dispatchOnce`
 * exposed through its getter alone.
 */
#include "engine/util/FlxSignalHandler.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::FlxSignalHandler, "flixel.util._FlxSignal.FlxSignalHandler") {
  c.constructor<platform::rt::Callable, bool>({nullptr, false});
  c.field("listener", &FlxSignalHandler::listener);
  c.property("dispatchOnce", &FlxSignalHandler::get_dispatchOnce);
}
