#include "engine/input/gamepad/FlxGamepad.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad {

bool FlxGamepad::checkStatus(int32_t inputID, int32_t state) const {
  if (inputID == FlxGamepadInputID::ANY) return anyButton(state);
  if (inputID == FlxGamepadInputID::NONE) return !anyButton(state);
  return false;
}

bool FlxGamepad::anyButton(int32_t) const { return false; }

}  // namespace flixel::input::gamepad

RT_REFLECT(flixel::input::gamepad::FlxGamepad, "flixel.input.gamepad.FlxGamepad") {
  using platform::rt::Value;
  c.constructor<int32_t, flixel::input::gamepad::FlxGamepadModel>(
      {Value(0), platform::rt::toValue(flixel::input::gamepad::FlxGamepadModel::XINPUT)});
  c.field("id", &FlxGamepad::id);
  c.field("model", &FlxGamepad::model);
  c.method("checkStatus", &FlxGamepad::checkStatus);
  c.method("anyButton", &FlxGamepad::anyButton, {Value(flixel::input::FlxInputState::PRESSED)});
  c.method("anyInput", &FlxGamepad::anyInput);
  c.method("getAxis", &FlxGamepad::getAxis);
  c.method("getXAxis", &FlxGamepad::getXAxis);
  c.method("getYAxis", &FlxGamepad::getYAxis);
  c.method("update", &FlxGamepad::update);
  c.method("reset", &FlxGamepad::reset);
  c.method("destroy", &FlxGamepad::destroy);
}
