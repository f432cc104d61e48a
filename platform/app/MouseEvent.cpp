/*
 * Copies mouse events and registers their constructor and fields for reflection.
 */
#include "platform/app/MouseEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

rt::Ref<display::Event> MouseEvent::clone() const {
  auto e = rt::make<MouseEvent>(get_type(), get_bubbles(), get_cancelable(), localX, localY, ctrlKey, altKey, shiftKey,
                                buttonDown, delta);
  // The constructor set these from localX and localY, which differ from the stage position once an
  // event was aimed at a nested object.
  e->stageX = stageX;
  e->stageY = stageY;
  return e;
}

}  // namespace platform::app

RT_REFLECT(platform::app::MouseEvent, "openfl.events.MouseEvent") {
  using platform::rt::Value;
  // Nine defaults for ten parameters: the type has none, so a reflected construction must name it.
  c.constructor<std::string, bool, bool, double, double, bool, bool, bool, bool, int32_t>(
      {Value(true), Value(false), Value(0.0), Value(0.0), Value(false), Value(false), Value(false), Value(false),
       Value(0)});
  c.field("localX", &MouseEvent::localX);
  c.field("localY", &MouseEvent::localY);
  c.field("stageX", &MouseEvent::stageX);
  c.field("stageY", &MouseEvent::stageY);
  c.field("ctrlKey", &MouseEvent::ctrlKey);
  c.field("altKey", &MouseEvent::altKey);
  c.field("shiftKey", &MouseEvent::shiftKey);
  c.field("buttonDown", &MouseEvent::buttonDown);
  c.field("delta", &MouseEvent::delta);
}
