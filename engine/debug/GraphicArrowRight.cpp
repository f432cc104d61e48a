/*
 * Keeps the right arrow icon's resource name and makes the class creatable by name.
 */
#include "engine/debug/GraphicArrowRight.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicArrowRight::resourceName;

}  // namespace flixel::system::debug

// Step -40 follows the picture registration at -50.
RT_STATIC_INIT(GraphicArrowRight_resourceName, -40) { flixel::system::debug::GraphicArrowRight::resourceName = flixel::system::debug::GraphicArrowRight::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicArrowRight, "flixel.system.debug.GraphicArrowRight") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicArrowRight;
  // The zero sizes are placeholders, since an icon takes its picture's size.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
