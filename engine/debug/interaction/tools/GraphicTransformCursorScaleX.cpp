/*
 * Assigns the resource name of GraphicTransformCursorScaleX during static initialisation and
 * describes the class to reflection.
 */
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleX.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformCursorScaleX::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// The string belongs to the class, not to an instance, so this single assignment serves every
// GraphicTransformCursorScaleX.
RT_STATIC_INIT(GraphicTransformCursorScaleX_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleX::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleX::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleX, "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleX") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleX;
  // The cast keeps all 32 bits set while the value is held as int32_t -1; as uint32_t it reads
  // 0xFFFFFFFF.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
