/*
 * Copies a progress event with its byte counts and registers the class for scripts under its
 * openfl name.
 */
#include "platform/display/ProgressEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

platform::rt::Ref<Event> ProgressEvent::clone() const {
  return platform::rt::make<ProgressEvent>(get_type(), get_bubbles(), get_cancelable(), bytesLoaded, bytesTotal);
}

}  // namespace platform::display

RT_REFLECT(platform::display::ProgressEvent, "openfl.events.ProgressEvent") {
  using platform::rt::Value;
  // These defaults repeat those of the C++ constructor, so both ways of creating the event must
  // change together.
  c.constructor<std::string, bool, bool, double, double>(
      {Value(ProgressEvent::PROGRESS), Value(false), Value(false), Value(0.0), Value(0.0)});
  c.field("bytesLoaded", &ProgressEvent::bytesLoaded);
  c.field("bytesTotal", &ProgressEvent::bytesTotal);
}
