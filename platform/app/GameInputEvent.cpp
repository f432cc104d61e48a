/*
 * Copies the event and registers its constructor, device field and type names for scripts.
 */
#include "platform/app/GameInputEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

rt::Ref<display::Event> GameInputEvent::clone() const {
  // The copy refers to the same device object, not to a second opening of it.
  return rt::make<GameInputEvent>(get_type(), get_bubbles(), get_cancelable(), device);
}

}  // namespace platform::app

RT_REFLECT(platform::app::GameInputEvent, "openfl.events.GameInputEvent") {
  using platform::rt::Value;
  // The three defaults fill the trailing parameters: bubbles, cancelable and a null device.
  c.constructor<std::string, bool, bool, platform::rt::Ref<platform::app::GameInputDevice>>(
      {Value(false), Value(false), Value()});
  c.field("device", &GameInputEvent::device);
  c.constant("DEVICE_ADDED", Value(GameInputEvent::DEVICE_ADDED));
  c.constant("DEVICE_REMOVED", Value(GameInputEvent::DEVICE_REMOVED));
  c.constant("DEVICE_UNUSABLE", Value(GameInputEvent::DEVICE_UNUSABLE));
}
