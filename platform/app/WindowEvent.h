#pragma once
// One notification of the window, already translated from SDL: what the
// event loop hands to its listeners.

#include <cstdint>
#include <string>

namespace platform::app {

enum class WindowEventType {
  Frame,       // time for the next frame (after the pending input was delivered)
  Activate,    // focus gained
  Deactivate,  // focus lost
  Resize,      // drawable size changed; width/height hold the new size
  KeyDown,
  KeyUp,
  TextInput,
  MouseMove,
  MouseDown,
  MouseUp,
  MouseWheel,
  MouseLeave,
  TouchBegin,
  TouchMove,
  TouchEnd,
  Close,  // the window's close button, or the system ending the program (see `askable`)
};

// Mouse buttons as the stage names them (left, middle, right).
enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

struct WindowEvent {
  WindowEventType type = WindowEventType::Frame;
  // Resize: new drawable size in pixels.
  int width = 0;
  int height = 0;
  // Keys: display-kit key code (A = 65, LEFT = 37, F1 = 112, ...), the
  // character code of the unshifted/shifted key (0 for keys without one),
  // and the held modifiers.
  int keyCode = 0;
  int charCode = 0;
  int keyLocation = 0;  // 0 standard, 1 left, 2 right, 3 numeric pad
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
  // A key held down sends KeyDown again with `repeat` set.
  bool repeat = false;
  // Keys: when the key went down or up, on the Lib.getTimer clock (ms, with
  // their fraction); below 0 when unknown (the stage then stamps the event
  // with the time it is made).
  double timestamp = -1;
  // Mouse and touch: position in window pixels; mouse button, wheel steps
  // (positive = up); the touch's small finger number.
  double x = 0;
  double y = 0;
  MouseButton button = MouseButton::Left;
  int delta = 0;
  int touchPointID = 0;
  // TextInput: UTF-8 text typed.
  std::string text;
  // Close: true for the window's close button, where the program may ask
  // the player first and stay; false when the system ends the program (a
  // SIGTERM or SIGINT), where there is time to save but not to ask.
  bool askable = false;
};

}  // namespace platform::app
