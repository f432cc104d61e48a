#pragma once
// A gamepad's pointer values; 0 while its current mapping does not support
// them (asked at every read, so a change of model or attachment shows at once).

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadPointerValueList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadPointerValueList, platform::rt::Object)
 public:
  explicit FlxGamepadPointerValueList(FlxGamepad* gamepad = nullptr) : gamepad(gamepad) {}

  bool get_isSupported() const;
  double getAxis(int32_t inputID) const;
  double get_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
  double get_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }

  FlxGamepad* gamepad;
};

}  // namespace flixel::input::gamepad::lists
