#pragma once
// The mouse manager: the pointer position the math helpers read. Buttons,
// the wheel and the cursor image come with the input layer.

#include <cstdint>

#include "engine/input/IFlxInputManager.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::mouse {

class FlxMouse : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxMouse, flixel::input::IFlxInputManager)
 public:
  // `cursorContainer` is the display object the mouse listens on (the game's input container).
  explicit FlxMouse(platform::rt::Ref<platform::rt::Object> cursorContainer = nullptr)
      : _cursorContainer(std::move(cursorContainer)) {}

  // Drops the container link; the manager stays valid for holders.
  void destroy() override { _cursorContainer = nullptr; }
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}

  // World position (view position plus the default camera's scroll) and view position, truncated.
  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;

 private:
  platform::rt::Ref<platform::rt::Object> _cursorContainer;
};

}  // namespace flixel::input::mouse
