/*
 * Sets the log icon's resource name at start-up and publishes both class and name.
 */
#include "engine/debug/GraphicLog.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicLog::resourceName;

}  // namespace flixel::system::debug

// The picture table is already registered by now, at -50.
RT_STATIC_INIT(GraphicLog_resourceName, -40) { flixel::system::debug::GraphicLog::resourceName = flixel::system::debug::GraphicLog::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicLog, "flixel.system.debug.GraphicLog") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicLog;
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  // Read anew at each construction, so existing icons keep their picture.
  c.staticField("resourceName", &T::resourceName);
}
