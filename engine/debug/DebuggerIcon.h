#pragma once
// The base of the debugger's icon bitmaps. Each icon class names a built-in
// PNG resource in its static `resourceName`; every construction decodes the
// resource that name holds at that moment into the new bitmap, which takes
// the picture's size whatever size was asked for. A name without a resource
// (or bytes that do not decode) leaves a 0 x 0 bitmap and no error.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::system::debug {

class DebuggerIcon : public platform::display::BitmapData {
  RT_DECLARE_CLASS(DebuggerIcon, platform::display::BitmapData)
 public:
  void constructed() override;

 protected:
  // `resourceName` is the subclass's static, read when the object is built.
  DebuggerIcon(const std::string& resourceName, int32_t width, int32_t height, bool transparent, uint32_t fillColor);

 private:
  const std::string& _resourceName;
};

}  // namespace flixel::system::debug
