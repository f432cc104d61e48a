#pragma once
// A key of the keyboard. It keeps no state: it asks the keyboard in the step
// of the evaluation, so JUST_PRESSED holds in the one step after the press.

#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalKeyboard : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalKeyboard, FlxActionInputDigital)
 public:
  // `key` is a key code; ANY and NONE mean any key and no key.
  FlxActionInputDigitalKeyboard(int32_t key, int32_t trigger)
      : FlxActionInputDigital(FlxInputDevice::KEYBOARD, key, trigger) {}

  bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
