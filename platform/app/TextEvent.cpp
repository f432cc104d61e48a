/*
 * Duplicates and registers the typed-text event: the copy carries type, both flags and text
 * through the constructor, and the registration repeats that constructor's defaults, leaving only
 * the type without one.
 */
#include "platform/app/TextEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

rt::Ref<display::Event> TextEvent::clone() const {
  return rt::make<TextEvent>(get_type(), get_bubbles(), get_cancelable(), text);
}

}  // namespace platform::app

RT_REFLECT(platform::app::TextEvent, "openfl.events.TextEvent") {
  using platform::rt::Value;
  c.constructor<std::string, bool, bool, std::string>({Value(true), Value(false), Value(std::string())});
  c.field("text", &TextEvent::text);
  c.constant("TEXT_INPUT", Value(TextEvent::TEXT_INPUT));
}
