#pragma once
// An input manager that owns action sets, records which set each device uses
// (turning exactly those active), updates every set once per step, clears
// sets before state switches by a policy, reports devices that come and go,
// and reads and writes its sets as JSON.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/actions/ActionSetRegister.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/actions/ResetPolicy.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::actions {

class FlxActionManager : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxActionManager, flixel::input::IFlxInputManager)
 public:
  FlxActionManager() = default;
  // Listens to the gamepad manager and to state switches.
  void constructed() override;

  void update() override;
  void reset() override {}
  void onFocus() override {}
  void onFocusLost() override {}
  // Destroys every set and stops listening.
  void destroy() override;

  // The new set's index; -1 when it is held already.
  int32_t addSet(const platform::rt::Ref<FlxActionSet>& set);
  bool removeSet(const platform::rt::Ref<FlxActionSet>& set, bool destroy = true);
  platform::rt::Ref<FlxActionSet> getSet(int32_t index) const;
  int32_t getSetIndex(const std::string& name) const;
  std::string getSetName(int32_t index) const;
  platform::rt::Ref<FlxActionSet> getSetActivatedForDevice(FlxInputDevice device,
                                                           int32_t deviceID = FlxInputDeviceID::ALL) const;
  void activateSet(int32_t actionSet, FlxInputDevice device, int32_t deviceID);
  void deactivateSet(int32_t actionSet, int32_t deviceID = FlxInputDeviceID::ALL);
  void onChange();

  // Into set `actionSet`; an empty manager first makes a "default" set used
  // by the mouse, the keyboard and every gamepad.
  bool addAction(const platform::rt::Ref<FlxAction>& action, int32_t actionSet = 0);
  bool addActions(const std::vector<platform::rt::Ref<FlxAction>>& actions, int32_t actionSet = 0);
  bool removeAction(const platform::rt::Ref<FlxAction>& action, int32_t actionSet);

  // The number of sets added from {"actionSets": [...]}; they stay inactive
  // until a device uses them.
  int32_t initFromJson(const platform::rt::Value& data, platform::rt::Callable callbackDigital = nullptr,
                       platform::rt::Callable callbackAnalog = nullptr);
  std::string exportToJson() const;

  void onStateSwitched();
  void onDeviceConnected(platform::rt::Ref<flixel::input::gamepad::FlxGamepad> gamepad);
  void onDeviceDisconnected(platform::rt::Ref<flixel::input::gamepad::FlxGamepad> gamepad);
  void onSteamConnected(int32_t handle);
  void onSteamDisconnected(int32_t handle);
  void updateSteamControllers() {}
  void updateSteamOrigins() {}

  int32_t get_numSets() const { return static_cast<int32_t>(sets.size()); }

  std::vector<platform::rt::Ref<FlxActionSet>> sets;
  platform::rt::Ref<ActionSetRegister> registry = platform::rt::make<ActionSetRegister>();
  platform::rt::Ref<FlxActionSet> defaultSet;
  flixel::util::FlxTypedSignal<void(FlxInputDevice, int32_t, std::string)> deviceDisconnected;
  flixel::util::FlxTypedSignal<void(FlxInputDevice, int32_t, std::string)> deviceConnected;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<platform::rt::Array>)> inputsChanged;
  ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;

 private:
  void listen(bool on);
  void markActive();

  platform::rt::Callable _onConnected;
  platform::rt::Callable _onDisconnected;
  platform::rt::Callable _onSwitch;
};

}  // namespace flixel::input::actions
