#pragma once
// The gamepad manager: one gamepad for every controller the platform's
// game-input service reports, its model guessed from the device name.
// Gamepads sit at their platform device index (`_gamepads`) and in slots
// (`_activeGamepads`, a new gamepad takes the first empty slot); both keep
// a hole where a gamepad was removed. Controllers come and go between
// steps; every gamepad is updated once per step. `deviceConnected` carries
// each new gamepad, `deviceDisconnected` each leaving one, still intact,
// just before it is destroyed (no release is reported for its buttons).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FlxInputState.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/app/GameInput.h"
#include "platform/app/GameInputEvent.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad {

class FlxGamepadManager : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxGamepadManager, flixel::input::IFlxInputManager)
 public:
  // Listens to the platform and adds the controllers already there.
  FlxGamepadManager();
  ~FlxGamepadManager() override;

  void destroy() override;
  void reset() override;
  void update() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }

  // The gamepad in that slot (not a device index); null for an empty slot
  // or one beyond the list.
  platform::rt::Ref<FlxGamepad> getByID(int32_t slot) const;
  // The first gamepad, by device index, with a button held this step.
  platform::rt::Ref<FlxGamepad> getFirstActiveGamepad() const;
  int32_t getFirstActiveGamepadID() const;
  // Appends to the given array (not cleared first).
  std::vector<platform::rt::Ref<FlxGamepad>>& getActiveGamepads(std::vector<platform::rt::Ref<FlxGamepad>>& target) const;
  std::vector<int32_t>& getActiveGamepadIDs(std::vector<int32_t>& target) const;
  int32_t get_numActiveGamepads() const;

  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  bool anyInput() const;
  // ANY: some button of a gamepad has the state; NONE: some gamepad has no
  // button in it; otherwise the model's raw button of that ID.
  bool anyHasState(int32_t inputID, int32_t state) const;
  bool anyPressed(int32_t inputID) const { return anyHasState(inputID, FlxInputState::PRESSED); }
  bool anyJustPressed(int32_t inputID) const { return anyHasState(inputID, FlxInputState::JUST_PRESSED); }
  bool anyJustReleased(int32_t inputID) const { return anyHasState(inputID, FlxInputState::JUST_RELEASED); }
  // The first non-zero value by device index.
  double anyMovedXAxis(const FlxGamepadAnalogStick* stick) const;
  double anyMovedYAxis(const FlxGamepadAnalogStick* stick) const;

  void onDeviceAdded(platform::rt::Ref<platform::app::GameInputEvent> event);
  void onDeviceRemoved(platform::rt::Ref<platform::app::GameInputEvent> event);
  void addGamepad(const platform::rt::Ref<platform::app::GameInputDevice>& device);
  void removeGamepad(const platform::rt::Ref<platform::app::GameInputDevice>& device);
  int32_t findGamepadIndex(const platform::rt::Ref<platform::app::GameInputDevice>& device) const;
  platform::rt::Ref<FlxGamepad> createByID(int32_t deviceIndex, FlxGamepadModel model);
  void removeByID(int32_t deviceIndex);
  static FlxGamepadModel getModelFromDeviceName(const std::optional<std::string>& deviceName);

  // Shared by every manager, made on first use.
  static const platform::rt::Ref<platform::app::GameInput>& gameInput();

  platform::rt::Ref<FlxGamepad> firstActive;
  platform::rt::Ref<FlxGamepad> lastActive;
  std::optional<double> globalDeadZone;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceConnected;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxGamepad>)> deviceDisconnected;

  std::vector<platform::rt::Ref<FlxGamepad>> _gamepads;
  std::vector<platform::rt::Ref<FlxGamepad>> _activeGamepads;

 private:
  void listen(bool on);
  void unlinkGamepads();

  platform::rt::Callable _onAdded;
  platform::rt::Callable _onRemoved;
  bool _listening = false;
};

}  // namespace flixel::input::gamepad
