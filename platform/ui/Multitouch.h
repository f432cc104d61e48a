#pragma once
// What the machine offers for touch input.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::ui {

class Multitouch : public platform::rt::Object {
  RT_DECLARE_CLASS(Multitouch, platform::rt::Object)
 public:
  static constexpr const char* TOUCH_POINT = "touchPoint";

  Multitouch() = delete;

  // Fingers tracked at once: 0 without a touch device.
  static int32_t get_maxTouchPoints();
  static bool get_supportsTouchEvents() { return get_maxTouchPoints() > 0; }
  // Touches always arrive as touch points; the mode is kept for callers.
  static const std::string& get_inputMode() { return _inputMode; }
  static std::string set_inputMode(const std::string& value) { return _inputMode = value; }

 private:
  static std::string _inputMode;
};

}  // namespace platform::ui
