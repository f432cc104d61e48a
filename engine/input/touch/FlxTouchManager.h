#pragma once
// The touch manager. It tracks no touch points yet.

#include "engine/input/IFlxInputManager.h"

namespace flixel::input::touch {

class FlxTouchManager : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxTouchManager, flixel::input::IFlxInputManager)
 public:
  FlxTouchManager() = default;

  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}
};

}  // namespace flixel::input::touch
