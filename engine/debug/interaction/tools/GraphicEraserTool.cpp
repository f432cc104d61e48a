/*
 * Sets the resource name of GraphicEraserTool at start-up and makes the class known to reflection,
 * together with its constructor defaults.
 */
#include "engine/debug/interaction/tools/GraphicEraserTool.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Eraser {

std::string GraphicEraserTool::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Eraser

// The name is assigned here rather than where the string is defined, so code that runs earlier in
// start-up does not see RESOURCE yet.
RT_STATIC_INIT(GraphicEraserTool_resourceName, -40) { flixel::system::debug::interaction::tools::_Eraser::GraphicEraserTool::resourceName = flixel::system::debug::interaction::tools::_Eraser::GraphicEraserTool::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Eraser::GraphicEraserTool, "flixel.system.debug.interaction.tools._Eraser.GraphicEraserTool") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Eraser::GraphicEraserTool;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
