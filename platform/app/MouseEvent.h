/*
 * Carries one pointer event with its position in two coordinate systems, the modifiers and the
 * wheel step. The stage builds it from a window event with the stage position in both pairs, then
 * rewrites the local pair for the target.
 */
#pragma once
// A mouse button, move or wheel step on the stage. Positions are stage
// pixels; `delta` is wheel steps (positive away from the user).

#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class MouseEvent : public display::Event {
  RT_DECLARE_CLASS(MouseEvent, display::Event)
 public:
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
  static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
  static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
  static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* MOUSE_LEAVE = "mouseLeave";
  // These two have no window event behind them: the stage sends them when the hit target changes
  // between two pointer events.
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";

  // One position fills both pairs, so an event made by the program has equal local and stage
  // coordinates until a caller changes them.
  explicit MouseEvent(std::string type = "", bool bubbles = true, bool cancelable = false, double localX = 0,
                      double localY = 0, bool ctrlKey = false, bool altKey = false, bool shiftKey = false,
                      bool buttonDown = false, int32_t delta = 0)
      : display::Event(std::move(type), bubbles, cancelable),
        localX(localX),
        localY(localY),
        stageX(localX),
        stageY(localY),
        ctrlKey(ctrlKey),
        altKey(altKey),
        shiftKey(shiftKey),
        buttonDown(buttonDown),
        delta(delta) {}

  rt::Ref<display::Event> clone() const override;

  // In the target's own coordinates when the stage sends the event.
  double localX;
  double localY;
  double stageX;
  double stageY;
  bool ctrlKey;
  bool altKey;
  bool shiftKey;
  bool buttonDown;
  int32_t delta;
};

}  // namespace platform::app
