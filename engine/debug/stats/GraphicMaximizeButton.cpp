/*
 * Registers the class for reflection and fills its static resource name from RESOURCE during
 * start-up.
 */
#include "engine/debug/stats/GraphicMaximizeButton.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::stats::_Stats {

// Empty until the static initialiser below has run.
std::string GraphicMaximizeButton::resourceName;

}  // namespace flixel::system::debug::stats::_Stats

RT_STATIC_INIT(GraphicMaximizeButton_resourceName, -40) { flixel::system::debug::stats::_Stats::GraphicMaximizeButton::resourceName = flixel::system::debug::stats::_Stats::GraphicMaximizeButton::RESOURCE; }

RT_REFLECT(flixel::system::debug::stats::_Stats::GraphicMaximizeButton, "flixel.system.debug.stats._Stats.GraphicMaximizeButton") {
  using platform::rt::Value;
  using T = flixel::system::debug::stats::_Stats::GraphicMaximizeButton;
  // All four arguments have defaults. The colour 0xFFFFFFFF goes through int32_t, where it is -1
  // with the same bits.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
