/*
 * Gives GraphicTransformCursorScaleY its resource name at static initialisation and registers the
 * class for reflection.
 */
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleY.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformCursorScaleY::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// Later writes to resourceName stay in force, as this assignment happens once during start-up and
// RESOURCE itself is not changed.
RT_STATIC_INIT(GraphicTransformCursorScaleY_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleY::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleY::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleY, "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleY") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleY;
  // The final value is -1 as int32_t, which stands for the unsigned 0xFFFFFFFF because conversion
  // to uint32_t works modulo 2^32.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
