#pragma once
// The button queries of one gamepad for one input state: ANY, ALL, NONE,
// check by input ID and checkRaw by raw ID. The list asks the gamepad each
// time; it holds no state. The gamepad owns its lists and unlinks them when
// it goes, after which every query answers false.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxBaseGamepadList : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxBaseGamepadList, platform::rt::Object)
 public:
  FlxBaseGamepadList(int32_t status = 0, FlxGamepad* gamepad = nullptr) : status(status), gamepad(gamepad) {}

  bool check(int32_t inputID) const;
  bool checkRaw(int32_t rawID) const;
  bool get_ANY() const;
  // True while the gamepad has no buttons yet.
  bool get_ALL() const;
  bool get_NONE() const;
  platform::rt::Ref<FlxGamepad> get_gamepad() const;

  int32_t status;
  FlxGamepad* gamepad;
};

}  // namespace flixel::input::gamepad::lists
