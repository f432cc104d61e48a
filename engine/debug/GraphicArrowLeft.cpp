/*
 * Holds and publishes the resource name behind the left arrow icon.
 */
#include "engine/debug/GraphicArrowLeft.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicArrowLeft::resourceName;

}  // namespace flixel::system::debug

// Runs after DebuggerIconArt registers its pictures at -50.
RT_STATIC_INIT(GraphicArrowLeft_resourceName, -40) { flixel::system::debug::GraphicArrowLeft::resourceName = flixel::system::debug::GraphicArrowLeft::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicArrowLeft, "flixel.system.debug.GraphicArrowLeft") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicArrowLeft;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // Writable static state: changing it affects icons built later, not those already decoded.
  c.staticField("resourceName", &T::resourceName);
}
