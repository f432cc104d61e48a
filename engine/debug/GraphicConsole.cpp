/*
 * Defines the console icon's resource name, sets it at start-up and exposes it by name.
 */
#include "engine/debug/GraphicConsole.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicConsole::resourceName;

}  // namespace flixel::system::debug

// Comes after the pictures are registered at -50.
RT_STATIC_INIT(GraphicConsole_resourceName, -40) { flixel::system::debug::GraphicConsole::resourceName = flixel::system::debug::GraphicConsole::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicConsole, "flixel.system.debug.GraphicConsole") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicConsole;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // A new value applies from the next icon built onwards.
  c.staticField("resourceName", &T::resourceName);
}
