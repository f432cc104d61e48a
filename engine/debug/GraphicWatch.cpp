/*
 * Holds the watch icon's resource name and makes the class reachable by name.
 */
#include "engine/debug/GraphicWatch.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicWatch::resourceName;

}  // namespace flixel::system::debug

// Placed after step -50, where the pictures are registered.
RT_STATIC_INIT(GraphicWatch_resourceName, -40) { flixel::system::debug::GraphicWatch::resourceName = flixel::system::debug::GraphicWatch::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicWatch, "flixel.system.debug.GraphicWatch") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicWatch;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // Changing this does not redraw watch icons that already exist.
  c.staticField("resourceName", &T::resourceName);
}
