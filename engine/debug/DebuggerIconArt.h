#pragma once
// The pictures of the debugger's icons, drawn here as pixel grids and
// registered as built-in PNG resources under the icons' resource names at
// start-up (before any icon is made).

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace flixel::system::debug {

class DebuggerIconArt : public platform::rt::Object {
  RT_DECLARE_CLASS(DebuggerIconArt, platform::rt::Object)
 public:
  DebuggerIconArt() = delete;

  // The picture drawn for a resource name; null for a name without one.
  static platform::rt::Ref<platform::display::BitmapData> draw(const std::string& resourceName);
  // Every resource name that has a picture.
  static std::vector<std::string> resourceNames();
  static void registerResources();
};

}  // namespace flixel::system::debug
