/*
 * Clones keyboard events with their timestamp, supplies the current time from Lib's precise timer,
 * and registers the event's fields and type names for scripts.
 */
#include "platform/app/KeyboardEvent.h"

#include "platform/app/Lib.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

double KeyboardEvent::currentTime() { return Lib::preciseTimer(); }

rt::Ref<display::Event> KeyboardEvent::clone() const {
  auto copy = rt::make<KeyboardEvent>(get_type(), get_bubbles(), get_cancelable(), charCode, keyCode, keyLocation,
                                      ctrlKey, altKey, shiftKey);
  // The constructor takes no timestamp, so it is carried over separately; without this line a
  // re-dispatched copy would lose the original's time.
  copy->timestamp = timestamp;
  return copy;
}

}  // namespace platform::app

RT_REFLECT(platform::app::KeyboardEvent, "openfl.events.KeyboardEvent") {
  using platform::rt::Value;
  // Eight defaults for nine parameters leave the type without one. Bubbling defaults to true here.
  c.constructor<std::string, bool, bool, int32_t, int32_t, int32_t, bool, bool, bool>(
      {Value(true), Value(false), Value(0), Value(0), Value(0), Value(false), Value(false), Value(false)});
  c.field("charCode", &KeyboardEvent::charCode);
  c.field("keyCode", &KeyboardEvent::keyCode);
  c.field("keyLocation", &KeyboardEvent::keyLocation);
  c.field("ctrlKey", &KeyboardEvent::ctrlKey);
  c.field("altKey", &KeyboardEvent::altKey);
  c.field("shiftKey", &KeyboardEvent::shiftKey);
  c.field("timestamp", &KeyboardEvent::timestamp);
  c.constant("KEY_DOWN", Value(KeyboardEvent::KEY_DOWN));
  c.constant("KEY_UP", Value(KeyboardEvent::KEY_UP));
}
