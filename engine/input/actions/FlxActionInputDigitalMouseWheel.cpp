/*
 * Makes a button out of one wheel direction: update compares the wheel's sign with the bound
 * direction and moves the input, which check then tests.
 */
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

FlxActionInputDigitalMouseWheel::FlxActionInputDigitalMouseWheel(bool positive, int32_t trigger)
    : FlxActionInputDigital(FlxInputDevice::MOUSE_WHEEL, 0, trigger),
      input(platform::rt::make<flixel::input::FlxInput<int32_t>>(0)),
      sign(positive ? 1 : -1) {}

void FlxActionInputDigitalMouseWheel::update() {
  // Without a mouse the wheel counts as 0, which matches neither direction and releases the input.
  // With sign -1, a wheel of -3 presses and 3 releases.
  int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
  // Compared by sign, so no product can overflow.
  if ((sign > 0 && wheel > 0) || (sign < 0 && wheel < 0)) input->press();
  else input->releaseInput();
}

bool FlxActionInputDigitalMouseWheel::check(FlxAction*) { return input->hasState(trigger); }

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalMouseWheel,
           "flixel.input.actions.FlxActionInputDigitalMouseWheel") {
  c.constructor<bool, int32_t>();
  c.field("input", &FlxActionInputDigitalMouseWheel::input);
  c.field("sign", &FlxActionInputDigitalMouseWheel::sign);
}
