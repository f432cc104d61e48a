#pragma once
// A key manager with typed status lists: `pressed`, `justPressed`,
// `released` and `justReleased` are lists of type TList (the keyboard's
// FlxKeyList answers `justPressed->get_ENTER()`), built once and never
// replaced. TKey names the code type; every manager here uses 32-bit codes.

#include <cstdint>
#include <string>

#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/FlxKeyManagerBase.h"

namespace flixel::input {

template <class TKey, class TList>
class FlxKeyManager : public FlxKeyManagerBase {
 public:
  FlxKeyManager()
      : pressed(platform::rt::make<TList>(FlxInputState::PRESSED, this)),
        released(platform::rt::make<TList>(FlxInputState::RELEASED, this)),
        justPressed(platform::rt::make<TList>(FlxInputState::JUST_PRESSED, this)),
        justReleased(platform::rt::make<TList>(FlxInputState::JUST_RELEASED, this)) {}

  FlxBaseKeyList* statusList(int32_t state) const override {
    switch (state) {
      case FlxInputState::JUST_RELEASED: return justReleased.get();
      case FlxInputState::RELEASED: return released.get();
      case FlxInputState::PRESSED: return pressed.get();
      case FlxInputState::JUST_PRESSED: return justPressed.get();
      default: return nullptr;
    }
  }

  const platform::rt::Ref<TList> pressed;
  const platform::rt::Ref<TList> released;
  const platform::rt::Ref<TList> justPressed;
  const platform::rt::Ref<TList> justReleased;
};

}  // namespace flixel::input
