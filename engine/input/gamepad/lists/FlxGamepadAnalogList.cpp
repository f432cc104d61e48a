/*
 * Bundles three analog views of one gamepad, which are created together and must be detached
 * together.
 */
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"

#include "engine/input/FlxInputState.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

// An axis leaving the dead zone counts as a button press, so movement is watched with
// JUST_PRESSED.
FlxGamepadAnalogList::FlxGamepadAnalogList(FlxGamepad* gamepad)
    : value(platform::rt::make<FlxGamepadAnalogValueList>(gamepad)),
      justMoved(platform::rt::make<FlxGamepadAnalogStateList>(flixel::input::FlxInputState::JUST_PRESSED, gamepad)),
      justReleased(
          platform::rt::make<FlxGamepadAnalogStateList>(flixel::input::FlxInputState::JUST_RELEASED, gamepad)) {}

// The views are reference-counted and may outlive the gamepad, while their pointers to it are raw.
// A view added to this class must be cleared here too.
void FlxGamepadAnalogList::unlink() {
  value->gamepad = nullptr;
  justMoved->gamepad = nullptr;
  justReleased->gamepad = nullptr;
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadAnalogList, "flixel.input.gamepad.lists.FlxGamepadAnalogList") {
  c.field("value", &FlxGamepadAnalogList::value);
  c.field("justMoved", &FlxGamepadAnalogList::justMoved);
  c.field("justReleased", &FlxGamepadAnalogList::justReleased);
}
