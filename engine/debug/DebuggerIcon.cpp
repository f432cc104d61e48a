#include "engine/debug/DebuggerIcon.h"

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::system::debug {

DebuggerIcon::DebuggerIcon(const std::string& resourceName, int32_t, int32_t, bool transparent, uint32_t fillColor)
    : BitmapData(0, 0, transparent, fillColor), _resourceName(resourceName) {}

void DebuggerIcon::constructed() {
  BitmapData::constructed();
  auto bytes = platform::assets::EmbeddedResources::getBytes(_resourceName);
  if (bytes.empty()) return;
  try {
    loadPng(bytes);
  } catch (const platform::rt::Error&) {
    // Not a picture: the icon stays 0 x 0, as with no resource at all.
  }
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::DebuggerIcon, "flixel.system.debug.DebuggerIcon") {}
