#pragma once
// A gamepad's tilt values; 0 while its current mapping does not support
// them (asked at every read, so a change of model or attachment shows at once).

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadMotionValueList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadMotionValueList, platform::rt::Object)
 public:
  explicit FlxGamepadMotionValueList(FlxGamepad* gamepad = nullptr) : gamepad(gamepad) {}

  bool get_isSupported() const;
  double getAxis(int32_t inputID) const;
  double get_TILT_PITCH() const { return getAxis(FlxGamepadInputID::TILT_PITCH); }
  double get_TILT_ROLL() const { return getAxis(FlxGamepadInputID::TILT_ROLL); }

  FlxGamepad* gamepad;
};

}  // namespace flixel::input::gamepad::lists
