/*
 * Stores the resource name of GraphicTransformTool in its static field at start-up and registers
 * the class for reflection.
 */
#include "engine/debug/interaction/tools/GraphicTransformTool.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformTool::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// Runs as a static initialiser, so the name is assigned without any call from the tool code.
RT_STATIC_INIT(GraphicTransformTool_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformTool::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformTool::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformTool, "flixel.system.debug.interaction.tools._Transform.GraphicTransformTool") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformTool;
  // Both sizes default to 0 and the flag to true; the unsigned 0xFFFFFFFF is carried as int32_t
  // -1.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
