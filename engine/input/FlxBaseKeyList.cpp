/*
 * Answers state queries by asking the key manager about one code, or about each of its inputs
 * until one matches. FlxKeyManagerBase::checkStatus calls back into get_ANY for its ANY and NONE
 * codes, so the two classes recurse into each other.
 */
#include "engine/input/FlxBaseKeyList.h"

#include "engine/input/FlxKeyManagerBase.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input {

bool FlxBaseKeyList::check(int32_t keyCode) const { return keyManager && keyManager->checkStatus(keyCode, status); }

// With no manager or no keys this is false, which makes get_NONE true.
bool FlxBaseKeyList::get_ANY() const {
  if (!keyManager) return false;
  for (const auto& key : keyManager->keyListArray())
    if (key && keyManager->checkStatus(key->ID, status)) return true;
  return false;
}

}  // namespace flixel::input

RT_REFLECT(flixel::input::FlxBaseKeyList, "flixel.input.FlxBaseKeyList") {
  c.field("status", &FlxBaseKeyList::status);
  c.method("check", &FlxBaseKeyList::check);
  c.property("ANY", &FlxBaseKeyList::get_ANY);
  c.property("NONE", &FlxBaseKeyList::get_NONE);
}
