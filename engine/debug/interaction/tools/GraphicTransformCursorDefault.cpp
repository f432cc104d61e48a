/*
 * Sets up the static resource name of GraphicTransformCursorDefault and registers the class for
 * reflection under its full dotted name.
 */
#include "engine/debug/interaction/tools/GraphicTransformCursorDefault.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformCursorDefault::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// RESOURCE is the constant and resourceName the changeable copy, filled once here during static
// initialisation.
RT_STATIC_INIT(GraphicTransformCursorDefault_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorDefault::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorDefault::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorDefault, "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorDefault") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorDefault;
  // The last default is passed as a signed value: 0xFFFFFFFF becomes -1, with the same 32 bits
  // set.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
