#pragma once
// The keyboard's status list: one read-only property per key name
// (`get_A` ... `get_NUMPADMULTIPLY`), each `check` of that key's code. By
// name, any key name of FlxKey answers the same way.

#include <cstdint>
#include <string>

#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/keyboard/FlxKey.h"

namespace flixel::input::keyboard {

class FlxKeyList : public flixel::input::FlxBaseKeyList {
  RT_DECLARE_CLASS(FlxKeyList, flixel::input::FlxBaseKeyList)
 public:
  FlxKeyList(int32_t status = 0, flixel::input::FlxKeyManagerBase* keyManager = nullptr)
      : FlxBaseKeyList(status, keyManager) {}

#define FLX_KEY_GETTER(name, code) \
  bool get_##name() const { return check(code); }
  FLX_KEY_TABLE(FLX_KEY_GETTER)
#undef FLX_KEY_GETTER

  // The property of a key name, through FlxKey.fromString (so case does not
  // matter); false for a name that is no key.
  bool byName(const std::string& name) const;
};

}  // namespace flixel::input::keyboard
