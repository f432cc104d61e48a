/*
 * Holds the draw-debug icon's resource name and registers the class under its _FlxDebugger package
 * name.
 */
#include "engine/debug/GraphicDrawDebug.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::_FlxDebugger {

std::string GraphicDrawDebug::resourceName;

}  // namespace flixel::system::debug::_FlxDebugger

// Assigned at -40, once the pictures have been registered at -50.
RT_STATIC_INIT(GraphicDrawDebug_resourceName, -40) { flixel::system::debug::_FlxDebugger::GraphicDrawDebug::resourceName = flixel::system::debug::_FlxDebugger::GraphicDrawDebug::RESOURCE; }

RT_REFLECT(flixel::system::debug::_FlxDebugger::GraphicDrawDebug, "flixel.system.debug._FlxDebugger.GraphicDrawDebug") {
  using platform::rt::Value;
  using T = flixel::system::debug::_FlxDebugger::GraphicDrawDebug;
  // Callers may omit all four arguments; the picture decides the final size.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
