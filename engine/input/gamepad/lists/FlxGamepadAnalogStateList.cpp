/*
 * Answers whether a stick or one of its axes is in a given state, by having the gamepad's mapping
 * turn an input ID into a stick and then checking the axis numbers as raw buttons.
 */
#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

// Takes the state as an argument so that released() can ask about a state other than the list's
// own status.
bool FlxGamepadAnalogStateList::checkRaw(int32_t rawID, int32_t state) const {
  return gamepad && gamepad->checkStatusRaw(rawID, state);
}

bool FlxGamepadAnalogStateList::checkX(int32_t inputID) const {
  // An input ID without a stick gives null and so false. A linked gamepad must have a mapping, as
  // it is used unchecked.
  const FlxGamepadAnalogStick* stick = gamepad ? gamepad->mapping->getAnalogStick(inputID).get() : nullptr;
  return stick && checkRaw(stick->x, status);
}

bool FlxGamepadAnalogStateList::checkY(int32_t inputID) const {
  const FlxGamepadAnalogStick* stick = gamepad ? gamepad->mapping->getAnalogStick(inputID).get() : nullptr;
  return stick && checkRaw(stick->y, status);
}

// An existing button that is up (RELEASED or JUST_RELEASED).
bool FlxGamepadAnalogStateList::released(int32_t rawID) const {
  return checkRaw(rawID, flixel::input::FlxInputState::RELEASED);
}

bool FlxGamepadAnalogStateList::checkXY(int32_t inputID) const {
  const FlxGamepadAnalogStick* stick = gamepad ? gamepad->mapping->getAnalogStick(inputID).get() : nullptr;
  if (!stick) return false;
  const bool xs = checkRaw(stick->x, status), ys = checkRaw(stick->y, status);
  if (xs && ys) return true;
  // One matching axis is enough only if the other is up. With JUST_PRESSED, x newly pushed while y
  // is already held gives false, because the stick had left the dead zone earlier; with y at rest
  // it gives true.
  if (xs) return released(stick->y);
  if (ys) return released(stick->x);
  return false;
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadAnalogStateList,
           "flixel.input.gamepad.lists.FlxGamepadAnalogStateList") {
  c.field("status", &FlxGamepadAnalogStateList::status);
  c.property("LEFT_STICK", &FlxGamepadAnalogStateList::get_LEFT_STICK);
  c.property("LEFT_STICK_X", &FlxGamepadAnalogStateList::get_LEFT_STICK_X);
  c.property("LEFT_STICK_Y", &FlxGamepadAnalogStateList::get_LEFT_STICK_Y);
  c.property("RIGHT_STICK", &FlxGamepadAnalogStateList::get_RIGHT_STICK);
  c.property("RIGHT_STICK_X", &FlxGamepadAnalogStateList::get_RIGHT_STICK_X);
  c.property("RIGHT_STICK_Y", &FlxGamepadAnalogStateList::get_RIGHT_STICK_Y);
  c.method("checkRaw", &FlxGamepadAnalogStateList::checkRaw);
  c.method("checkX", &FlxGamepadAnalogStateList::checkX);
  c.method("checkY", &FlxGamepadAnalogStateList::checkY);
  c.method("checkXY", &FlxGamepadAnalogStateList::checkXY);
}
