#include "engine/input/keyboard/FlxKeyList.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::keyboard {

bool FlxKeyList::byName(const std::string& name) const {
  int32_t code = FlxKey::fromString(name);
  return code != FlxKey::NONE && check(code);
}

}  // namespace flixel::input::keyboard

RT_REFLECT(flixel::input::keyboard::FlxKeyList, "flixel.input.keyboard.FlxKeyList") {
  using flixel::input::keyboard::FlxKey;
  using platform::rt::Value;
  // One read-only property per key of the table; ANY and NONE come from the base.
  for (const FlxKey::Entry& e : FlxKey::table()) {
    if (e.code == FlxKey::ANY || e.code == FlxKey::NONE) continue;
    platform::rt::FieldInfo f;
    f.name = e.name;
    f.isProperty = true;
    f.get = [code = e.code](platform::rt::Object& o) { return Value(static_cast<FlxKeyList&>(o).check(code)); };
    c.info().addField(std::move(f));
  }
  c.method("byName", &FlxKeyList::byName);
}
