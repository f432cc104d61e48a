/*
 * Copies an event for another dispatch, renders it as text and registers its members for
 * reflection.
 */
#include "platform/display/Event.h"

#include "platform/display/EventDispatcher.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

// Only the type and the two flags carry over, so the copy starts uncancelled, unstopped and
// without a target. dispatchEvent relies on this when it is given an event already sent; a
// subclass with fields of its own has to override clone to keep them.
platform::rt::Ref<Event> Event::clone() const { return platform::rt::make<Event>(_type, _bubbles, _cancelable); }

std::string Event::toString() const {
  return "[Event type=\"" + _type + "\" bubbles=" + (_bubbles ? "true" : "false") +
         " cancelable=" + (_cancelable ? "true" : "false") + "]";
}

}  // namespace platform::display

RT_REFLECT(platform::display::Event, "openfl.events.Event") {
  c.constructor<std::string, bool, bool>({"", false, false});
  c.property("type", &Event::get_type);
  c.property("bubbles", &Event::get_bubbles);
  c.property("cancelable", &Event::get_cancelable);
  c.property("eventPhase", &Event::get_eventPhase);
  c.property("target", &Event::get_target);
  c.property("currentTarget", &Event::get_currentTarget);
  c.method("preventDefault", &Event::preventDefault);
  c.method("isDefaultPrevented", &Event::isDefaultPrevented);
  c.method("stopPropagation", &Event::stopPropagation);
  c.method("stopImmediatePropagation", &Event::stopImmediatePropagation);
  c.method("clone", &Event::clone);
  c.method("toString", &Event::toString);
}
