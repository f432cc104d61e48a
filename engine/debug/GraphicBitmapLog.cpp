/*
 * Stores the bitmap log icon's resource name and registers the class for use by name.
 */
#include "engine/debug/GraphicBitmapLog.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicBitmapLog::resourceName;

}  // namespace flixel::system::debug

// Set before steps with higher numbers, such as the log presets at 0.
RT_STATIC_INIT(GraphicBitmapLog_resourceName, -40) { flixel::system::debug::GraphicBitmapLog::resourceName = flixel::system::debug::GraphicBitmapLog::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicBitmapLog, "flixel.system.debug.GraphicBitmapLog") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicBitmapLog;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // Shared by all icons of this class and read at each construction.
  c.staticField("resourceName", &T::resourceName);
}
