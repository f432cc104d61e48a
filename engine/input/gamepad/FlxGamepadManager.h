#pragma once
// The gamepad manager. It sees no controllers yet.

#include "engine/input/IFlxInputManager.h"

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
};

}  // namespace flixel::input::gamepad
