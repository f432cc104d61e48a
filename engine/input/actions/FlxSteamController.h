/*
 * Gives fixed answers to the Steam controller queries, so code that asks them gets a valid result
 * and no state changes. The class cannot be constructed; its methods and data are static and so
 * shared by the whole program. The only method that touches this data is init(), which empties the
 * controller list.
 */
#pragma once
// Steam controllers, as seen without a Steam interface: none is ever
// connected, every lookup answers "none" (-1) and every command does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/actions/DigitalActionData.h"
#include "engine/input/actions/FlxSteamControllerMetadata.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxSteamController : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSteamController, platform::rt::Object)
 public:
  FlxSteamController() = delete;

  static constexpr double CONTROLLER_CONNECT_POLL_TIME = 0.25;
  static constexpr double ORIGIN_DATA_POLL_TIME = 1.0;
  // Both limits are 0, so a loop that counts up to either one runs no pass.
  static int32_t get_MAX_CONTROLLERS() { return 0; }
  static int32_t get_MAX_ORIGINS() { return 0; }

  static std::vector<platform::rt::Ref<FlxSteamControllerMetadata>> controllers;
  static platform::rt::Callable onControllerConnect;
  static platform::rt::Callable onOriginUpdate;

  static void init() { controllers.clear(); }
  static void clear() {}
  // A fresh empty vector, not a view of `controllers`.
  static std::vector<int32_t> getConnectedControllers() { return {}; }
  static int32_t getFirstActiveHandle() { return -1; }
  static int32_t getActionSetHandle(const std::string&) { return -1; }
  static int32_t getCurrentActionSet(int32_t) { return -1; }
  static void activateActionSet(int32_t, int32_t) {}
  static int32_t getDigitalActionHandle(const std::string&) { return -1; }
  static int32_t getAnalogActionHandle(const std::string&) { return -1; }
  // A new object on every call, both flags false.
  static platform::rt::Ref<DigitalActionData> getDigitalActionData(int32_t controllerHandle, int32_t actionHandle);
  // Null, where getDigitalActionData gives an object, so a caller must test this result before
  // reading from it.
  static platform::rt::Ref<platform::rt::Record> getAnalogActionData(int32_t, int32_t,
                                                                     platform::rt::Ref<platform::rt::Record> = nullptr) {
    return nullptr;
  }
};

}  // namespace flixel::input::actions
