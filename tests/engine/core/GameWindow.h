#pragma once
// A game in a hidden window, on a clock the test steps: what the tests under
// the virtual display share. A fixture inherits it beside ::testing::Test,
// opens the window in SetUp, starts the game on it and closes it in TearDown.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"

namespace testing_core {

class GameWindow {
 public:
  // The window and its stage, with whatever SDL queued before them dropped,
  // so a test's own events are the first the game reads.
  void openWindow(int32_t width = 1280, int32_t height = 720) {
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    config.window.width = width;
    config.window.height = height;
    app = platform::rt::make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // The game on the stage, reading the test's clock. `frameMs` is how far
  // each frame moves that clock.
  void startGame(int32_t width, int32_t height, const platform::rt::ClassInfo* initial, int32_t fps,
                 bool skipSplash = true) {
    game = platform::rt::make<flixel::FlxGame>(width, height, initial, 1.0, fps, fps, skipSplash);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
  }

  // The current screen as `T`, after up to `frames` frames for the switch.
  template <typename T>
  platform::rt::Ref<T> screenAfterSwitch(int frames = 5) {
    platform::rt::Ref<T> screen;
    for (int i = 0; i < frames && !screen; ++i) {
      frame();
      screen = platform::rt::Ref<flixel::FlxState>(flixel::FlxG::get_state()).cast<T>();
    }
    return screen;
  }

  void closeWindow() {
    if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
    if (game) platform::app::Lib::get_current()->removeChild(game);
    flixel::FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    if (stage) stage->detach();
  }

  // One frame from the window's frame event alone: no SDL input is read.
  void frame(int32_t ms) {
    now += ms;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  }
  void frame() { frame(frameMs); }

  // One frame as the application runs it, reading SDL's queue first.
  void runFrame() {
    now += frameMs;
    app->runFrame();
  }

  platform::rt::Ref<platform::display::BitmapData> shot() { return stage->screenshot(); }
  uint32_t windowId() const { return stage->get_window()->get_id(); }

  platform::rt::Ref<platform::app::Application> app;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  int32_t now = 0;
  int32_t frameMs = 17;
};

}  // namespace testing_core
