/*
 * Reads tilt axes from the gamepad while its mapping declares motion support, and gives 0
 * otherwise.
 */
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

// The flag is false on a mapping unless its model turns it on.
bool FlxGamepadMotionValueList::get_isSupported() const { return gamepad && gamepad->mapping->supportsMotion; }

double FlxGamepadMotionValueList::getAxis(int32_t inputID) const {
  // get_isSupported is false for a null gamepad too, so the dereference behind it needs no check
  // of its own.
  return get_isSupported() ? gamepad->getAxis(inputID) : 0;
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadMotionValueList,
           "flixel.input.gamepad.lists.FlxGamepadMotionValueList") {
  c.property("isSupported", &FlxGamepadMotionValueList::get_isSupported);
  c.property("TILT_PITCH", &FlxGamepadMotionValueList::get_TILT_PITCH);
  c.property("TILT_ROLL", &FlxGamepadMotionValueList::get_TILT_ROLL);
  c.method("getAxis", &FlxGamepadMotionValueList::getAxis);
}
