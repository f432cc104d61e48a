#pragma once
// The gamepad manager. It sees no controllers yet: every query over all
// gamepads answers false, and the connect signals are never dispatched.

#include <cstdint>

#include "engine/input/FlxInputState.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad {

class FlxGamepadManager : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxGamepadManager, flixel::input::IFlxInputManager)
 public:
  FlxGamepadManager() = default;

  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}

  // The gamepad in that slot; null for an empty slot.
  platform::rt::Ref<FlxGamepad> getByID(int32_t) const { return nullptr; }
  // The first gamepad with input this step.
  platform::rt::Ref<FlxGamepad> getFirstActiveGamepad() const { return nullptr; }
  int32_t getFirstActiveGamepadID() const { return -1; }
  bool anyButton(int32_t = FlxInputState::PRESSED) const { return false; }
  bool anyInput() const { return false; }
  bool anyHasState(int32_t, int32_t) const { return false; }
  int32_t get_numActiveGamepads() const { return 0; }

  platform::rt::Ref<FlxGamepad> firstActive;
  platform::rt::Ref<FlxGamepad> lastActive;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceConnected;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceDisconnected;
};

}  // namespace flixel::input::gamepad
