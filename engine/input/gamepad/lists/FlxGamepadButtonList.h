#pragma once
// A gamepad's button states for one input state, with one read-only
// property per named input ID (A, START, DPAD_UP, ...), each true when the
// model's raw button for that ID has the state. By name too:
// `justPressed.START`.

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

namespace flixel::input::gamepad::lists {

class FlxGamepadButtonList : public FlxBaseGamepadList {
  RT_DECLARE_CLASS(FlxGamepadButtonList, FlxBaseGamepadList)
 public:
  using FlxBaseGamepadList::FlxBaseGamepadList;

  // The property of that input ID: the gamepad's raw button for it has the status.
  bool byID(int32_t inputID) const;

  bool get_A() const { return byID(FlxGamepadInputID::A); }
  bool get_B() const { return byID(FlxGamepadInputID::B); }
  bool get_X() const { return byID(FlxGamepadInputID::X); }
  bool get_Y() const { return byID(FlxGamepadInputID::Y); }
  bool get_BACK() const { return byID(FlxGamepadInputID::BACK); }
  bool get_START() const { return byID(FlxGamepadInputID::START); }
  bool get_GUIDE() const { return byID(FlxGamepadInputID::GUIDE); }
  bool get_DPAD_UP() const { return byID(FlxGamepadInputID::DPAD_UP); }
  bool get_DPAD_DOWN() const { return byID(FlxGamepadInputID::DPAD_DOWN); }
  bool get_DPAD_LEFT() const { return byID(FlxGamepadInputID::DPAD_LEFT); }
  bool get_DPAD_RIGHT() const { return byID(FlxGamepadInputID::DPAD_RIGHT); }
  bool get_LEFT_SHOULDER() const { return byID(FlxGamepadInputID::LEFT_SHOULDER); }
  bool get_RIGHT_SHOULDER() const { return byID(FlxGamepadInputID::RIGHT_SHOULDER); }
};

}  // namespace flixel::input::gamepad::lists
