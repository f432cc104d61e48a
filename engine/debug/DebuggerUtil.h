#pragma once
// Prepares the debugger's text fields: the debugger font, no wrapping, not
// selectable, sized to the text, coloured by a 32-bit ARGB value whose
// alpha byte becomes the field's alpha.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace flixel::system::debug {

class DebuggerUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(DebuggerUtil, platform::rt::Object)
 public:
  DebuggerUtil() = delete;

  static platform::rt::Ref<platform::display::TextField> createTextField(double x = 0, double y = 0,
                                                                         uint32_t color = 0xFFFFFFFF,
                                                                         int32_t size = 12);
  static platform::rt::Ref<platform::display::TextField> initTextField(
      platform::rt::Ref<platform::display::TextField> textField, double x = 0, double y = 0,
      uint32_t color = 0xFFFFFFFF, int32_t size = 12);
  static platform::rt::Ref<platform::display::BitmapData> fixSize(platform::rt::Ref<platform::display::BitmapData> b) {
    return b;
  }
};

}  // namespace flixel::system::debug
