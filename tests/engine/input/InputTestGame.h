#pragma once
// A running game without a window whose stage the input managers listen to:
// the stage carries the application's root sprite (as in the program), the
// game sits under it, and a fake clock drives exactly one step per frame.

#include <cstdint>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/HeadlessGame.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/TouchEvent.h"
#include "platform/app/WindowEvent.h"
#include "platform/display/Sprite.h"

namespace testing_input {

using platform::rt::make;
using platform::rt::Ref;

struct InputTestGame {
  static constexpr int32_t kStepMs = 20;

  InputTestGame(int32_t width = 1280, int32_t height = 720) {
    testing_core::resetHub();
    stage = make<platform::display::Stage>(width, height);
    root = make<platform::display::Sprite>();
    stage->addChild(root);
    platform::app::Lib::set_current(root);
    game = make<flixel::FlxGame>(width, height, nullptr, 1.0, 50, 50, true);
    game->getTimer = [this] { return now; };
    root->addChild(game);
    frame();  // the first frame settles the accumulator: one step per frame from here
  }
  ~InputTestGame() {
    if (game->_state) game->_state->destroy();
    root->removeChild(game);
    platform::app::Lib::set_current(nullptr);
    flixel::FlxG::game = nullptr;
    flixel::FlxG::camera = nullptr;
    flixel::FlxG::cameras = make<flixel::system::frontEnds::CameraFrontEnd>();
  }
  InputTestGame(const InputTestGame&) = delete;
  InputTestGame& operator=(const InputTestGame&) = delete;

  // One frame of one step, kStepMs after the last.
  void frame() {
    now += kStepMs;
    game->onEnterFrame(nullptr);
  }
  void key(bool down, int32_t keyCode, int32_t charCode = 0) {
    stage->dispatchEvent(make<platform::app::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false, charCode, keyCode));
  }
  void window(platform::app::WindowEventType type, double x = 0, double y = 0,
              platform::app::MouseButton button = platform::app::MouseButton::Left, int delta = 0, int touch = 0) {
    platform::app::WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.delta = delta;
    e.touchPointID = touch;
    stage->onWindowEvent(e);
  }

  testing_core::HubSettings settings;  // restored last
  int32_t now = 0;
  Ref<platform::display::Stage> stage;
  Ref<platform::display::Sprite> root;
  Ref<flixel::FlxGame> game;
};

}  // namespace testing_input
