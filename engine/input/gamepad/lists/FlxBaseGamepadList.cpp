/*
 * Answers button queries for one gamepad by passing its own status to the gamepad's checks. The
 * three whole-pad queries walk the button list and stop at the first button that decides the
 * answer.
 */
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

bool FlxBaseGamepadList::check(int32_t inputID) const { return gamepad && gamepad->checkStatus(inputID, status); }

bool FlxBaseGamepadList::checkRaw(int32_t rawID) const { return gamepad && gamepad->checkStatusRaw(rawID, status); }

bool FlxBaseGamepadList::get_ANY() const {
  if (!gamepad) return false;
  // Entries may be null and are skipped. The button carries a raw ID, hence checkRaw and not
  // check.
  for (const auto& button : gamepad->buttons)
    if (button && checkRaw(button->ID)) return true;
  return false;
}

bool FlxBaseGamepadList::get_ALL() const {
  if (!gamepad) return false;
  for (const auto& button : gamepad->buttons)
    if (button && !checkRaw(button->ID)) return false;
  return true;
}

// Not simply the opposite of ANY: with no gamepad both are false, while with an empty button list
// ANY is false and NONE is true.
bool FlxBaseGamepadList::get_NONE() const {
  if (!gamepad) return false;
  for (const auto& button : gamepad->buttons)
    if (button && checkRaw(button->ID)) return false;
  return true;
}

// Null once the gamepad has unlinked the list.
platform::rt::Ref<FlxGamepad> FlxBaseGamepadList::get_gamepad() const { return platform::rt::Ref<FlxGamepad>(gamepad); }

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxBaseGamepadList, "flixel.input.gamepad.lists.FlxBaseGamepadList") {
  c.field("status", &FlxBaseGamepadList::status);
  c.property("gamepad", &FlxBaseGamepadList::get_gamepad);
  c.property("ANY", &FlxBaseGamepadList::get_ANY);
  c.property("ALL", &FlxBaseGamepadList::get_ALL);
  c.property("NONE", &FlxBaseGamepadList::get_NONE);
  c.method("check", &FlxBaseGamepadList::check);
  c.method("checkRaw", &FlxBaseGamepadList::checkRaw);
}
