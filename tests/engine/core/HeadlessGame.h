#pragma once
// A game driven without a window: a stage that is never shown, a fake clock
// behind the game's replaceable time source, and fresh hub objects for each
// test, made as the start-up pass makes them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace testing_core {

using platform::rt::make;
using platform::rt::Ref;

// Recreates every object of the hub, dropping whatever an earlier test left.
inline void resetHub() {
  using namespace flixel;
  FlxG::game = nullptr;
  FlxG::camera = nullptr;
  FlxG::keys = nullptr;
  FlxG::touches = nullptr;
  FlxG::gamepads = nullptr;
  FlxG::plugins = nullptr;
  FlxG::vcr = nullptr;
  FlxG::sound = nullptr;
  flixel::util::FlxTimer::globalManager = nullptr;
  flixel::tweens::FlxTween::globalManager = nullptr;
  flixel::system::FlxSplash::nextState = nullptr;
  FlxG::mouse = nullptr;
  FlxG::createServices();
  FlxG::autoPause = true;
  FlxG::fixedTimestep = true;
  FlxG::timeScale = 1.0;
}

// An input manager that writes its calls into a log.
class LoggingInput : public flixel::input::IFlxInputManager {
 public:
  explicit LoggingInput(std::vector<std::string>* log = nullptr) : log(log) {}
  void destroy() override { note("input.destroy"); }
  void reset() override { note("input.reset"); }
  void update() override { note("input.update"); }
  void onFocus() override { note("input.onFocus"); }
  void onFocusLost() override { note("input.onFocusLost"); }
  void note(const char* what) {
    if (log) log->push_back(what);
  }
  std::vector<std::string>* log;
};

// The plain settings a game changes, put back when the test is over so that
// later tests see the start-up values.
struct HubSettings {
  HubSettings()
      : renderMethod(flixel::FlxG::renderMethod),
        renderBlit(flixel::FlxG::renderBlit),
        renderTile(flixel::FlxG::renderTile),
        width(flixel::FlxG::width),
        height(flixel::FlxG::height),
        initialWidth(flixel::FlxG::initialWidth),
        initialHeight(flixel::FlxG::initialHeight),
        initialZoom(flixel::FlxG::initialZoom),
        defaultZoom(flixel::FlxCamera::defaultZoom),
        pixelPerfectPosition(flixel::FlxObject::defaultPixelPerfectPosition) {}
  ~HubSettings() {
    flixel::FlxG::renderMethod = renderMethod;
    flixel::FlxG::renderBlit = renderBlit;
    flixel::FlxG::renderTile = renderTile;
    flixel::FlxG::width = width;
    flixel::FlxG::height = height;
    flixel::FlxG::initialWidth = initialWidth;
    flixel::FlxG::initialHeight = initialHeight;
    flixel::FlxG::initialZoom = initialZoom;
    flixel::FlxCamera::defaultZoom = defaultZoom;
    flixel::FlxObject::defaultPixelPerfectPosition = pixelPerfectPosition;
    flixel::FlxG::autoPause = true;
    flixel::FlxG::fixedTimestep = true;
    flixel::FlxG::timeScale = 1.0;
    flixel::FlxG::elapsed = 0;
  }
  HubSettings(const HubSettings&) = delete;
  HubSettings& operator=(const HubSettings&) = delete;

  flixel::FlxRenderMethod renderMethod;
  bool renderBlit, renderTile;
  int32_t width, height, initialWidth, initialHeight;
  double initialZoom, defaultZoom;
  bool pixelPerfectPosition;
};

struct HeadlessGame {
  explicit HeadlessGame(const platform::rt::ClassInfo* initialState = nullptr, int32_t updateRate = 60,
                        int32_t drawRate = 60, int32_t width = 1280, int32_t height = 720, bool skipSplash = true)
      : settings() {
    resetHub();
    stage = make<platform::display::Stage>(width, height);
    game = make<flixel::FlxGame>(width, height, initialState, 1.0, updateRate, drawRate, skipSplash);
    game->getTimer = [this] { return now; };
    stage->addChild(game);  // "addedToStage": the game sets itself up
  }
  ~HeadlessGame() {
    if (game->_state) game->_state->destroy();
    stage->removeChild(game);
    flixel::FlxG::game = nullptr;
    flixel::FlxG::camera = nullptr;
    flixel::FlxG::cameras = make<flixel::system::frontEnds::CameraFrontEnd>();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One frame event `ms` milliseconds after the last.
  void frame(int32_t ms) {
    now += ms;
    game->onEnterFrame(nullptr);
  }

  HubSettings settings;  // restored last
  int32_t now = 0;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
};

}  // namespace testing_core
