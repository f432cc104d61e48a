#pragma once
// The keyboard manager, registered first. It tracks no keys yet.

#include "engine/input/IFlxInputManager.h"

namespace flixel::input::keyboard {

class FlxKeyboard : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxKeyboard, flixel::input::IFlxInputManager)
 public:
  FlxKeyboard() = default;

  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}
};

}  // namespace flixel::input::keyboard
