/*
 * Copies a touch event and registers it for reflection. The constructor takes only the local
 * position and starts the stage position from it, so a copy is built first and then given its own
 * stage coordinates.
 */
#include "platform/app/TouchEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

rt::Ref<display::Event> TouchEvent::clone() const {
  auto e = rt::make<TouchEvent>(get_type(), get_bubbles(), get_cancelable(), touchPointID, isPrimaryTouchPoint, localX,
                                localY);
  // Needed because the constructor set stageX to localX: with localX 5 and stageX 105, the copy
  // would otherwise report 5.
  e->stageX = stageX;
  e->stageY = stageY;
  return e;
}

}  // namespace platform::app

RT_REFLECT(platform::app::TouchEvent, "openfl.events.TouchEvent") {
  using platform::rt::Value;
  c.constructor<std::string, bool, bool, int32_t, bool, double, double>(
      {Value(true), Value(false), Value(0), Value(false), Value(0.0), Value(0.0)});
  c.field("touchPointID", &TouchEvent::touchPointID);
  c.field("isPrimaryTouchPoint", &TouchEvent::isPrimaryTouchPoint);
  c.field("localX", &TouchEvent::localX);
  c.field("localY", &TouchEvent::localY);
  c.field("stageX", &TouchEvent::stageX);
  c.field("stageY", &TouchEvent::stageY);
  c.constant("TOUCH_BEGIN", Value(TouchEvent::TOUCH_BEGIN));
  c.constant("TOUCH_END", Value(TouchEvent::TOUCH_END));
  c.constant("TOUCH_MOVE", Value(TouchEvent::TOUCH_MOVE));
}
