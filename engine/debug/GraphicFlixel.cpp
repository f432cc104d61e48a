/*
 * Holds the Flixel logo icon's resource name and publishes the class in the _FlxDebugger package.
 */
#include "engine/debug/GraphicFlixel.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::_FlxDebugger {

std::string GraphicFlixel::resourceName;

}  // namespace flixel::system::debug::_FlxDebugger

// An icon constructed before this step would look up an empty name.
RT_STATIC_INIT(GraphicFlixel_resourceName, -40) { flixel::system::debug::_FlxDebugger::GraphicFlixel::resourceName = flixel::system::debug::_FlxDebugger::GraphicFlixel::RESOURCE; }

RT_REFLECT(flixel::system::debug::_FlxDebugger::GraphicFlixel, "flixel.system.debug._FlxDebugger.GraphicFlixel") {
  using platform::rt::Value;
  using T = flixel::system::debug::_FlxDebugger::GraphicFlixel;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // One string serves the whole class, so a change reaches every later icon.
  c.staticField("resourceName", &T::resourceName);
}
