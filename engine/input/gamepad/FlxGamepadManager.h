#pragma once
// The gamepad manager: gamepads by slot. No controller reaches it yet, so
// slots are filled only through connect (tests and tools): connecting
// fills the first empty slot, disconnecting empties its slot, and the
// connect signals are never dispatched.

#include <cstdint>
#include <vector>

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

  // The gamepad in that slot; null for an empty slot or one beyond the list.
  platform::rt::Ref<FlxGamepad> getByID(int32_t id) const;
  // The first gamepad with input this step.
  platform::rt::Ref<FlxGamepad> getFirstActiveGamepad() const;
  int32_t getFirstActiveGamepadID() const;
  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  bool anyInput() const { return false; }
  bool anyHasState(int32_t inputID, int32_t state) const;
  // The slots that hold a gamepad.
  int32_t get_numActiveGamepads() const;

  // Puts the gamepad in the first empty slot (its id becomes the slot) and
  // answers the slot.
  int32_t connect(platform::rt::Ref<FlxGamepad> gamepad);
  // Empties the slot; the others keep their gamepads.
  void disconnect(int32_t id);

  platform::rt::Ref<FlxGamepad> firstActive;
  platform::rt::Ref<FlxGamepad> lastActive;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceConnected;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceDisconnected;

 private:
  std::vector<platform::rt::Ref<FlxGamepad>> _slots;
};

}  // namespace flixel::input::gamepad
