/*
 * Holds the stats icon's resource name and registers the class with its constructor defaults.
 */
#include "engine/debug/GraphicStats.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicStats::resourceName;

}  // namespace flixel::system::debug

// Needed before the first stats icon is built, as construction reads the name.
RT_STATIC_INIT(GraphicStats_resourceName, -40) { flixel::system::debug::GraphicStats::resourceName = flixel::system::debug::GraphicStats::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicStats, "flixel.system.debug.GraphicStats") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicStats;
  // The 0 x 0 default is replaced by the picture's size.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
