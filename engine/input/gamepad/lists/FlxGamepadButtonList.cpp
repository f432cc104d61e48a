/*
 * Tells whether the button behind an input ID has this list's status, and registers one property
 * per ID name by looping over the name map. Those properties and the header's getters share byID,
 * so a change there reaches them all.
 */
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"

#include "engine/input/gamepad/FlxGamepad.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::lists {

// The ID is translated at each call, so a replaced mapping takes effect at once. A null gamepad
// gives false, but a gamepad that is set must also have a mapping.
bool FlxGamepadButtonList::byID(int32_t inputID) const {
  return gamepad && gamepad->checkStatusRaw(gamepad->mapping->getRawID(inputID), status);
}

}  // namespace flixel::input::gamepad::lists

RT_REFLECT(flixel::input::gamepad::lists::FlxGamepadButtonList, "flixel.input.gamepad.lists.FlxGamepadButtonList") {
  using flixel::input::gamepad::FlxGamepadInputID;
  using platform::rt::Value;
  c.constructor<int32_t>({Value(0)});
  // One property per named ID but the pseudo-IDs ANY and NONE (those are the base's).
  for (const auto& [name, inputID] : FlxGamepadInputID::fromStringMap()) {
    if (inputID == FlxGamepadInputID::ANY) continue;
    platform::rt::FieldInfo f;
    f.name = name;
    f.isProperty = true;
    // The ID is captured by value because the getter runs long after the loop variable is gone.
    f.get = [id = inputID](platform::rt::Object& o) { return Value(static_cast<FlxGamepadButtonList&>(o).byID(id)); };
    c.info().addField(std::move(f));
  }
  c.method("byID", &FlxGamepadButtonList::byID);
}
