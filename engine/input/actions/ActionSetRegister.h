#pragma once
// Which action set each device uses. Exactly the sets some device uses are
// active; several can be at once (one for the keyboard, another for a pad).

#include <cstdint>
#include <vector>

#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class ActionSetRegister : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(ActionSetRegister, flixel::util::IFlxDestroyable)
 public:
  using SetList = std::vector<platform::rt::Ref<FlxActionSet>>;

  ActionSetRegister();

  void activate(int32_t actionSet, FlxInputDevice device, int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE) {
    setActivate(actionSet, device, deviceID, true);
  }
  void setActivate(int32_t actionSet, FlxInputDevice device, int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE,
                   bool doActivate = true);
  // Every entry to -1 for an expected set of -1, otherwise only its entries.
  static void clearSetFromArray(int32_t expectedSet, std::vector<int32_t>& array);
  void markActiveSets(const SetList& sets);
  void syncDevice(FlxInputDevice device, const SetList& sets);
  void update(const SetList& sets);
  void destroy() override;

  static int32_t cheapChecksum(const std::vector<int32_t>& values);
  void changeSteamControllerActionSet(int32_t handle, int32_t newSet, const SetList* sets);
  // No Steam interface is present: these do nothing.
  void updateSteam(const SetList&) {}
  void updateSteamInputs(const SetList&) {}
  std::vector<int32_t> updateSteamOrigins(const SetList&) { return {}; }

  int32_t mouseSet = -1;
  int32_t keyboardSet = -1;
  int32_t gamepadAllSet = -1;
  int32_t steamControllerAllSet = -1;
  // Per gamepad id and per Steam controller handle; -1 = none.
  std::vector<int32_t> gamepadSets;
  std::vector<int32_t> steamControllerSets;

 private:
  void setDevices(std::vector<int32_t>& perDevice, int32_t& allSet, int32_t actionSet, int32_t deviceID,
                  int32_t firstActive, int32_t value);
};

}  // namespace flixel::input::actions
