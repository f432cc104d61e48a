#pragma once
// A finger going down, moving or lifting on the stage. `touchPointID` is a
// small number that stays the same while that finger is down; positions are
// stage pixels.

#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class TouchEvent : public display::Event {
  RT_DECLARE_CLASS(TouchEvent, display::Event)
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_MOVE = "touchMove";

  explicit TouchEvent(std::string type = "", bool bubbles = true, bool cancelable = false, int32_t touchPointID = 0,
                      bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0)
      : display::Event(std::move(type), bubbles, cancelable),
        touchPointID(touchPointID),
        isPrimaryTouchPoint(isPrimaryTouchPoint),
        localX(localX),
        localY(localY),
        stageX(localX),
        stageY(localY) {}

  rt::Ref<display::Event> clone() const override;

  int32_t touchPointID;
  bool isPrimaryTouchPoint;
  double localX;
  double localY;
  double stageX;
  double stageY;
};

}  // namespace platform::app
