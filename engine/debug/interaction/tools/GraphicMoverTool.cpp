/*
 * Holds the one shared resource name that GraphicMoverTool icons are built from, and registers the
 * class for reflection.
 */
#include "engine/debug/interaction/tools/GraphicMoverTool.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Mover {

std::string GraphicMoverTool::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Mover

// The constructor hands resourceName to DebuggerIcon, so this has to run before the first icon is
// made.
RT_STATIC_INIT(GraphicMoverTool_resourceName, -40) { flixel::system::debug::interaction::tools::_Mover::GraphicMoverTool::resourceName = flixel::system::debug::interaction::tools::_Mover::GraphicMoverTool::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Mover::GraphicMoverTool, "flixel.system.debug.interaction.tools._Mover.GraphicMoverTool") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Mover::GraphicMoverTool;
  // These repeat the default arguments in the class declaration (0, 0, true, 0xFFFFFFFF); change
  // both together.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
