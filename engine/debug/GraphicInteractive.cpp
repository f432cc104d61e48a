/*
 * Keeps the interactive icon's resource name and registers the class so it can be created by name.
 */
#include "engine/debug/GraphicInteractive.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicInteractive::resourceName;

}  // namespace flixel::system::debug

// Runs later than the picture registration, which has the lower number -50.
RT_STATIC_INIT(GraphicInteractive_resourceName, -40) { flixel::system::debug::GraphicInteractive::resourceName = flixel::system::debug::GraphicInteractive::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicInteractive, "flixel.system.debug.GraphicInteractive") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicInteractive;
  // A requested size has no effect on the decoded picture.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}
