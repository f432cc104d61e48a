#pragma once
// The queries of one state over a key manager: ANY, NONE and check(code).
// The keyboard's list adds one property per key name.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input {

class FlxKeyManagerBase;

class FlxBaseKeyList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxBaseKeyList, platform::rt::Object)
 public:
  // The manager owns its lists; the list's link back is plain.
  FlxBaseKeyList(int32_t status = 0, FlxKeyManagerBase* keyManager = nullptr)
      : status(status), keyManager(keyManager) {}

  bool check(int32_t keyCode) const;
  // Some key of the manager is in `status`.
  bool get_ANY() const;
  bool get_NONE() const { return !get_ANY(); }

  int32_t status;
  FlxKeyManagerBase* keyManager;
};

}  // namespace flixel::input
