/*
 * Forwards axis reads to the gamepad the list points at, and answers 0 when that pointer is null.
 * The named properties in the header go through the three functions here, so the null check is
 * made in this one place. The registration block then exposes the same getters and lookups to the
 * runtime by name.
 */
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

double FlxGamepadAnalogValueList::getAxis(int32_t inputID) const { return gamepad ? gamepad->getAxis(inputID) : 0; }

// A stick ID stands for two axes, so its X and Y halves have separate calls; getAxis serves IDs
// that are a single axis, such as LEFT_TRIGGER.
double FlxGamepadAnalogValueList::getXAxis(int32_t inputID) const {
  return gamepad ? gamepad->getXAxis(inputID) : 0;
}

double FlxGamepadAnalogValueList::getYAxis(int32_t inputID) const {
  return gamepad ? gamepad->getYAxis(inputID) : 0;
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadAnalogValueList,
           "flixel.input.gamepad.lists.FlxGamepadAnalogValueList") {
  c.property("LEFT_STICK_X", &FlxGamepadAnalogValueList::get_LEFT_STICK_X);
  c.property("LEFT_STICK_Y", &FlxGamepadAnalogValueList::get_LEFT_STICK_Y);
  c.property("RIGHT_STICK_X", &FlxGamepadAnalogValueList::get_RIGHT_STICK_X);
  c.property("RIGHT_STICK_Y", &FlxGamepadAnalogValueList::get_RIGHT_STICK_Y);
  c.property("LEFT_TRIGGER", &FlxGamepadAnalogValueList::get_LEFT_TRIGGER);
  c.property("RIGHT_TRIGGER", &FlxGamepadAnalogValueList::get_RIGHT_TRIGGER);
  c.property("POINTER_X", &FlxGamepadAnalogValueList::get_POINTER_X);
  c.property("POINTER_Y", &FlxGamepadAnalogValueList::get_POINTER_Y);
  c.method("getAxis", &FlxGamepadAnalogValueList::getAxis);
  c.method("getXAxis", &FlxGamepadAnalogValueList::getXAxis);
  c.method("getYAxis", &FlxGamepadAnalogValueList::getYAxis);
}
