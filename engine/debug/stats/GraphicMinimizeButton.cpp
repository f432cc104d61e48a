/*
 * Registers the class for reflection and copies RESOURCE into its static resource name during
 * start-up.
 */
#include "engine/debug/stats/GraphicMinimizeButton.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::stats::_Stats {

// Holds an empty string up to the moment the static initialiser below assigns it.
std::string GraphicMinimizeButton::resourceName;

}  // namespace flixel::system::debug::stats::_Stats

RT_STATIC_INIT(GraphicMinimizeButton_resourceName, -40) { flixel::system::debug::stats::_Stats::GraphicMinimizeButton::resourceName = flixel::system::debug::stats::_Stats::GraphicMinimizeButton::RESOURCE; }

RT_REFLECT(flixel::system::debug::stats::_Stats::GraphicMinimizeButton, "flixel.system.debug.stats._Stats.GraphicMinimizeButton") {
  using platform::rt::Value;
  using T = flixel::system::debug::stats::_Stats::GraphicMinimizeButton;
  // Each parameter can be left out. The last default is passed as a signed value, so 0xFFFFFFFF
  // becomes -1, bit for bit the same.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
