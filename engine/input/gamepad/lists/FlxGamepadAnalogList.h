#pragma once
// The analog views of a gamepad: `value` (dead-zoned values), `justMoved`
// (sticks leaving the dead zone this step) and `justReleased` (returning).

#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadAnalogList, platform::rt::Object)
 public:
  explicit FlxGamepadAnalogList(FlxGamepad* gamepad = nullptr);

  // The gamepad is going: no view reaches it any more.
  void unlink();

  platform::rt::Ref<FlxGamepadAnalogValueList> value;
  platform::rt::Ref<FlxGamepadAnalogStateList> justMoved;
  platform::rt::Ref<FlxGamepadAnalogStateList> justReleased;
};

}  // namespace flixel::input::gamepad::lists
