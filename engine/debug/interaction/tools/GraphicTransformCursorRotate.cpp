/*
 * Provides the static resource name of GraphicTransformCursorRotate and its reflection entry,
 * which covers the constructor and the name.
 */
#include "engine/debug/interaction/tools/GraphicTransformCursorRotate.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformCursorRotate::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// Start-up code that reads resourceName has to run after this assignment; before it the string
// does not hold RESOURCE.
RT_STATIC_INIT(GraphicTransformCursorRotate_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorRotate::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorRotate::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorRotate, "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorRotate") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorRotate;
  // The four defaults follow the order of the template's types: two int32_t, a bool, then the
  // uint32_t given as a signed -1.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
