/*
 * Starts the program's display tree and builds the game once a stage is available. main adds a
 * Main object to the root, constructed either calls init or waits for the stage event, and init
 * lets setupGame run a single time. setupGame then works out size and zoom, prepares the global
 * settings, and adds the game and the counter.
 */
#include "Main.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "SongAchievementRules.h"
#include "TitleState.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

using platform::display::Event;
using platform::rt::make;
using platform::rt::Ref;

Ref<platform::display::FPS> Main::fpsVar;

Main::Fit Main::fitToStage(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth, int32_t gameHeight) {
  // This guard also keeps the divisions below from meeting a zero.
  if (stageWidth < 1 || stageHeight < 1 || gameWidth < 1 || gameHeight < 1) return {1.0, gameWidth, gameHeight};
  double ratioX = static_cast<double>(stageWidth) / gameWidth;
  double ratioY = static_cast<double>(stageHeight) / gameHeight;
  // The smaller ratio lets both sides fit, and the other side then gains room. A 1024 x 768 stage
  // with a 1280 x 720 game has ratios 0.8 and about 1.07, so the zoom is 0.8 and the game becomes
  // 1280 x 960.
  double zoom = std::min(ratioX, ratioY);
  // Both quotients are at most the larger side over the zoom: no overflow.
  auto width = static_cast<int32_t>(std::ceil(stageWidth / zoom));
  auto height = static_cast<int32_t>(std::ceil(stageHeight / zoom));
  return {zoom, width, height};
}

Main::Main() : initialState(&TitleState::static_class()) {}

void Main::constructed() {
  Sprite::constructed();
  if (get_stage()) {
    init(nullptr);
  } else {
    // The callable is kept in a field so that init can hand the same one to removeEventListener.
    _onAddedToStage = platform::rt::Callable::bind(this, &Main::init);
    addEventListener(Event::ADDED_TO_STAGE, _onAddedToStage);
    _listening = true;
  }
}

void Main::main() {
  const Ref<platform::display::Sprite>& root = platform::app::Lib::get_current();
  if (!root) throw platform::rt::Error("Main.main: the display kit has no root display object");
  root->addChild(make<Main>());
}

void Main::init(Ref<Event>) {
  if (_listening) {
    removeEventListener(Event::ADDED_TO_STAGE, _onAddedToStage);
    _listening = false;
  }
  // A repeated init, for example through reflection, must not build a second game. setupGame has
  // no such guard of its own.
  if (_setUp) return;
  _setUp = true;
  setupGame();
}

void Main::setupGame() {
  platform::display::Stage* stage = get_stage();
  // Falls back to the root's stage when this object is not on one. With neither, both sizes are 0
  // and fitToStage keeps the game's own size.
  if (!stage && platform::app::Lib::get_current()) stage = platform::app::Lib::get_current()->get_stage();
  const int32_t stageWidth = stage ? stage->get_stageWidth() : 0;
  const int32_t stageHeight = stage ? stage->get_stageHeight() : 0;
  // A zoom other than -1 skips the fitting and leaves gameWidth and gameHeight as they were set.
  if (zoom == -1) {
    if (stageWidth < 1 || stageHeight < 1)
      RT_TRACE("The stage is " + std::to_string(stageWidth) + " x " + std::to_string(stageHeight) +
               ": the game keeps its own size");
    Fit fit = fitToStage(stageWidth, stageHeight, gameWidth, gameHeight);
    zoom = fit.zoom;
    gameWidth = fit.width;
    gameHeight = fit.height;
  }
  initialState = &TitleState::static_class();
  // Everything from here to defaultPersist is global state that is put in place before the game
  // object, and with it the first screen, is created.
  ClientPrefs::loadDefaultKeys();
  SongAchievementRules::installRules();
#ifdef DV_PRESENCE_APP_ID
  DiscordClient::useLocalService(DV_PRESENCE_APP_ID);
#endif
  Paths::registerFontFamilies();
  flixel::graphics::FlxGraphic::defaultPersist = true;
  // The frame rate is passed twice, once for updates and once for drawing.
  _game = make<flixel::FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash,
                                startFullscreen);
  addChild(_game);
  fpsVar = make<platform::display::FPS>(10, 3, 0xFFFFFF);
  addChild(fpsVar);
  if (stage) {
    // The stage must not scale the picture itself, since the zoom computed above already does.
    stage->set_align("tl");
    stage->set_scaleMode("noScale");
  }
  if (fpsVar) fpsVar->set_visible(ClientPrefs::showFPS);
}

RT_REFLECT(Main, "Main") {
  c.constructor<>();
  c.field("gameWidth", &Main::gameWidth);
  c.field("gameHeight", &Main::gameHeight);
  c.field("zoom", &Main::zoom);
  c.field("framerate", &Main::framerate);
  c.field("skipSplash", &Main::skipSplash);
  c.field("startFullscreen", &Main::startFullscreen);
  c.staticField("fpsVar", &Main::fpsVar);
  c.staticMethod("main", &Main::main);
  c.method("init", &Main::init, {platform::rt::Value()});
  c.method("setupGame", &Main::setupGame);
}
