/*
 * Fills the resource name of GraphicCursorCross during static initialisation and registers the
 * class, its constructor and that name for reflection.
 */
#include "engine/debug/interaction/tools/GraphicCursorCross.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools {

std::string GraphicCursorCross::resourceName;

}  // namespace flixel::system::debug::interaction::tools

RT_STATIC_INIT(GraphicCursorCross_resourceName, -40) { flixel::system::debug::interaction::tools::GraphicCursorCross::resourceName = flixel::system::debug::interaction::tools::GraphicCursorCross::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::GraphicCursorCross, "flixel.system.debug.interaction.tools.GraphicCursorCross") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::GraphicCursorCross;
  // 0xFFFFFFFF is too large for int32_t, so the cast stores it as -1; converted to the uint32_t
  // parameter, -1 is 0xFFFFFFFF again.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
