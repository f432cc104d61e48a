#include "engine/input/gamepad/FlxGamepadManager.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::gamepad::FlxGamepadManager, "flixel.input.gamepad.FlxGamepadManager") {
  using platform::rt::Value;
  c.constructor<>();
  c.field("firstActive", &FlxGamepadManager::firstActive);
  c.field("lastActive", &FlxGamepadManager::lastActive);
  c.method("getByID", &FlxGamepadManager::getByID);
  c.method("getFirstActiveGamepad", &FlxGamepadManager::getFirstActiveGamepad);
  c.method("getFirstActiveGamepadID", &FlxGamepadManager::getFirstActiveGamepadID);
  c.method("anyButton", &FlxGamepadManager::anyButton, {Value(flixel::input::FlxInputState::PRESSED)});
  c.method("anyInput", &FlxGamepadManager::anyInput);
  c.method("anyHasState", &FlxGamepadManager::anyHasState);
  c.property("numActiveGamepads", &FlxGamepadManager::get_numActiveGamepads);
}
