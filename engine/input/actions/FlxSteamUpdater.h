#pragma once
// The input manager that would poll Steam controllers. With no Steam
// interface every operation does nothing; nothing creates or registers one.

#include "engine/input/IFlxInputManager.h"

namespace flixel::input::actions {

class FlxSteamUpdater : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxSteamUpdater, flixel::input::IFlxInputManager)
 public:
  FlxSteamUpdater() = default;

  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}

  double controllerTime = 0;
  double originTime = 0;
};

}  // namespace flixel::input::actions
