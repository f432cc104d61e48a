/*
 * Assigns the resource name of GraphicTransformCursorScaleXY before normal use and registers its
 * constructor and name field for reflection.
 */
#include "engine/debug/interaction/tools/GraphicTransformCursorScaleXY.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools::_Transform {

std::string GraphicTransformCursorScaleXY::resourceName;

}  // namespace flixel::system::debug::interaction::tools::_Transform

// This class has its own resourceName, separate from those of the ScaleX and ScaleY classes, so
// each needs its own assignment.
RT_STATIC_INIT(GraphicTransformCursorScaleXY_resourceName, -40) { flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleXY::resourceName = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleXY::RESOURCE; }

RT_REFLECT(flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleXY, "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleXY") {
  using platform::rt::Value;
  using T = flixel::system::debug::interaction::tools::_Transform::GraphicTransformCursorScaleXY;
  // The defaults are matched to the parameters by position, so adding or reordering a constructor
  // parameter means changing this list as well.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
