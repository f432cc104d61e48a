#include "engine/input/gamepad/FlxGamepad.h"

#include <algorithm>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad {

namespace {

// A held button counts as pressed and just pressed (nothing tells the two
// apart here); without a device behind it no button reports a release.
bool heldHasState(bool held, int32_t state) {
  return held && (state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED);
}

}  // namespace

bool FlxGamepad::checkStatus(int32_t inputID, int32_t state) const {
  if (inputID == FlxGamepadInputID::ANY) return anyButton(state);
  if (inputID == FlxGamepadInputID::NONE) return !anyButton(state);
  return heldHasState(std::find(_held.begin(), _held.end(), inputID) != _held.end(), state);
}

bool FlxGamepad::anyButton(int32_t state) const { return !_held.empty() && heldHasState(true, state); }

void FlxGamepad::holdButton(int32_t inputID, bool down) {
  auto it = std::find(_held.begin(), _held.end(), inputID);
  if (down && it == _held.end()) _held.push_back(inputID);
  if (!down && it != _held.end()) _held.erase(it);
}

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
  c.method("holdButton", &FlxGamepad::holdButton, {true});
  c.method("destroy", &FlxGamepad::destroy);
}
