/*
 * Reads pointer axes from the gamepad while its mapping declares pointer support, and gives 0
 * otherwise.
 */
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

bool FlxGamepadPointerValueList::get_isSupported() const { return gamepad && gamepad->mapping->supportsPointer; }

double FlxGamepadPointerValueList::getAxis(int32_t inputID) const {
  // The support test comes first because it also rules out a null gamepad; dropping it would lose
  // both guards. A 0 can therefore mean a centred or an absent pointer.
  return get_isSupported() ? gamepad->getAxis(inputID) : 0;
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadPointerValueList,
           "flixel.input.gamepad.lists.FlxGamepadPointerValueList") {
  c.property("isSupported", &FlxGamepadPointerValueList::get_isSupported);
  c.property("X", &FlxGamepadPointerValueList::get_X);
  c.property("Y", &FlxGamepadPointerValueList::get_Y);
  c.method("getAxis", &FlxGamepadPointerValueList::getAxis);
}
