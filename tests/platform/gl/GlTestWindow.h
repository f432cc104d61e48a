#pragma once
// One hidden window with its GL context for all GL tests of the program.

#include "platform/app/Window.h"
#include "platform/runtime/Ref.h"

namespace testgl {

inline platform::app::Window& window() {
  static platform::rt::Ref<platform::app::Window> w = [] {
    platform::app::WindowAttributes attributes;
    attributes.width = 128;
    attributes.height = 96;
    attributes.hidden = true;
    return platform::rt::make<platform::app::Window>(attributes);
  }();
  w->makeCurrent();
  return *w;
}

// Channels of 0xAARRGGBB within `tolerance` of each other.
inline bool near(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
    if (a - e > tolerance || e - a > tolerance) return false;
  }
  return true;
}

}  // namespace testgl
