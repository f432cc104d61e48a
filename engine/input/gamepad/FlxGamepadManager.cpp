#include "engine/input/gamepad/FlxGamepadManager.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad {

using platform::rt::Ref;

Ref<FlxGamepad> FlxGamepadManager::getByID(int32_t id) const {
  return id >= 0 && id < static_cast<int32_t>(_slots.size()) ? _slots[static_cast<size_t>(id)] : nullptr;
}

Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() const {
  for (const Ref<FlxGamepad>& pad : _slots)
    if (pad && pad->anyButton()) return pad;
  return nullptr;
}

int32_t FlxGamepadManager::getFirstActiveGamepadID() const {
  Ref<FlxGamepad> pad = getFirstActiveGamepad();
  return pad ? pad->id : -1;
}

bool FlxGamepadManager::anyButton(int32_t state) const {
  for (const Ref<FlxGamepad>& pad : _slots)
    if (pad && pad->anyButton(state)) return true;
  return false;
}

bool FlxGamepadManager::anyHasState(int32_t inputID, int32_t state) const {
  for (const Ref<FlxGamepad>& pad : _slots)
    if (pad && pad->checkStatus(inputID, state)) return true;
  return false;
}

int32_t FlxGamepadManager::get_numActiveGamepads() const {
  int32_t count = 0;
  for (const Ref<FlxGamepad>& pad : _slots) count += pad != nullptr;
  return count;
}

int32_t FlxGamepadManager::connect(Ref<FlxGamepad> gamepad) {
  if (!gamepad) return -1;
  size_t slot = 0;
  while (slot < _slots.size() && _slots[slot]) ++slot;
  if (slot == _slots.size()) _slots.emplace_back();
  gamepad->id = static_cast<int32_t>(slot);
  _slots[slot] = std::move(gamepad);
  return static_cast<int32_t>(slot);
}

void FlxGamepadManager::disconnect(int32_t id) {
  if (id >= 0 && id < static_cast<int32_t>(_slots.size())) _slots[static_cast<size_t>(id)] = nullptr;
}

}  // namespace flixel::input::gamepad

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
  c.method("connect", &FlxGamepadManager::connect);
  c.method("disconnect", &FlxGamepadManager::disconnect);
}
