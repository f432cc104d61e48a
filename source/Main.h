#pragma once
// The document object: once on the stage it fits the game to the stage,
// records the default key bindings, makes cached graphics persistent, and
// adds the engine's game object (the title screen first) and the
// frame-rate counter above it.

#include <cstdint>

#include "engine/core/FlxGame.h"
#include "platform/display/Event.h"
#include "platform/display/FPS.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Ref.h"

class Main : public platform::display::Sprite {
  RT_DECLARE_CLASS(Main, platform::display::Sprite)
 public:
  // The game's size and zoom for a stage: the zoom that fits the whole
  // game inside the stage, and the stage size at that zoom (rounded up).
  // A stage side below 1 pixel (a minimised start) fits nothing: the game
  // keeps its own size at zoom 1.
  struct Fit {
    double zoom;
    int32_t width;
    int32_t height;
  };
  static Fit fitToStage(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth, int32_t gameHeight);

  Main();
  // Sets up at once when already on a stage, else on "addedToStage".
  void constructed() override;

  // Adds one new Main to the display kit's root (Lib.current).
  static void main();
  // The "addedToStage" handler; the event may be null.
  void init(platform::rt::Ref<platform::display::Event> event);
  void setupGame();

  int32_t gameWidth = 1280;
  int32_t gameHeight = 720;
  const platform::rt::ClassInfo* initialState = nullptr;
  // -1: fit the stage.
  double zoom = -1;
  int32_t framerate = 60;
  bool skipSplash = true;
  bool startFullscreen = false;

  // The frame-rate counter; null until setupGame.
  static platform::rt::Ref<platform::display::FPS> fpsVar;

  const platform::rt::Ref<flixel::FlxGame>& get_game() const { return _game; }

 private:
  platform::rt::Callable _onAddedToStage;
  bool _listening = false;
  bool _setUp = false;
  platform::rt::Ref<flixel::FlxGame> _game;
};
