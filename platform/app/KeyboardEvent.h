#pragma once
// A key going down or up, as the stage sends it: the display kit's key code
// (A = 65, LEFT = 37, F1 = 112, ...), the character the key types (0 for
// none), where the key is, the modifiers held, and when the key went down
// or up (`timestamp`, on the Lib.getTimer clock).

#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class KeyboardEvent : public display::Event {
  RT_DECLARE_CLASS(KeyboardEvent, display::Event)
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  explicit KeyboardEvent(std::string type = "", bool bubbles = true, bool cancelable = false, int32_t charCode = 0,
                         int32_t keyCode = 0, int32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                         bool shiftKey = false)
      : display::Event(std::move(type), bubbles, cancelable),
        charCode(charCode),
        keyCode(keyCode),
        keyLocation(keyLocation),
        ctrlKey(ctrlKey),
        altKey(altKey),
        shiftKey(shiftKey),
        timestamp(currentTime()) {}

  rt::Ref<display::Event> clone() const override;

  int32_t charCode;
  int32_t keyCode;
  int32_t keyLocation;
  bool ctrlKey;
  bool altKey;
  bool shiftKey;
  // Milliseconds on the Lib.getTimer clock, with their fraction: the moment
  // the key went down or up (the window system's own time of the key where
  // it gives one, else the moment the event was read) or, for an event made
  // by the program, the moment it was made. Song play grades presses by it,
  // not by delivery.
  double timestamp;

 private:
  static double currentTime();
};

}  // namespace platform::app
