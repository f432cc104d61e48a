/*
 * Copies a full-screen event and publishes its class by name.
 */
#include "platform/app/FullScreenEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

// Passes on all five constructor values, so the copy keeps both flags.
rt::Ref<display::Event> FullScreenEvent::clone() const {
  return rt::make<FullScreenEvent>(get_type(), get_bubbles(), get_cancelable(), fullScreen, interactive);
}

}  // namespace platform::app

RT_REFLECT(platform::app::FullScreenEvent, "openfl.events.FullScreenEvent") {
  using platform::rt::Value;
  // Four defaults for five parameters: only the type must be given.
  c.constructor<std::string, bool, bool, bool, bool>({Value(false), Value(false), Value(false), Value(false)});
  c.field("fullScreen", &FullScreenEvent::fullScreen);
  c.field("interactive", &FullScreenEvent::interactive);
  c.constant("FULL_SCREEN", Value(FullScreenEvent::FULL_SCREEN));
}
