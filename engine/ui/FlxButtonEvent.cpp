/*
 * Runs a button event's callback and sound, allowing for a callback that destroys the event while
 * it runs.
 */
#include "engine/ui/FlxButtonEvent.h"

#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::ui::_FlxButton {

void FlxButtonEvent::fire() {
  // Held: the callback may destroy the button and with it this event.
  platform::rt::Ref<FlxButtonEvent> self(this);
  if (callback) {
    // `destroy` clears the field, so the call runs on a local copy that outlives it.
    platform::rt::Callable call = callback;
    call();
  }
  // Tested only after the call: a callback that destroyed this event has left `sound` null, and
  // nothing plays.
  if (sound) sound->play(true);
}

void FlxButtonEvent::destroy() {
  callback = nullptr;
  sound = flixel::util::FlxDestroyUtil::destroy(sound);
}

}  // namespace flixel::ui::_FlxButton

RT_REFLECT(flixel::ui::_FlxButton::FlxButtonEvent, "flixel.ui._FlxButton.FlxButtonEvent") {
  using T = flixel::ui::_FlxButton::FlxButtonEvent;
  using platform::rt::Value;
  c.constructor<platform::rt::Callable, platform::rt::Ref<flixel::system::FlxSound>>({Value(), Value()});
  c.field("callback", &T::callback);
  c.field("sound", &T::sound);
  c.method("fire", &T::fire);
  c.method("destroy", &T::destroy);
}
