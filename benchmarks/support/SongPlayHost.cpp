/*
 * Sets up the global state a song needs, then builds the application, stage and game on it, and
 * takes it all down again in `close`. The working folder, song, mod folder, time source and
 * current game are process-wide, so two hosts must not be open at once. Time stands still until
 * the owner changes `now`.
 */
#include "benchmarks/support/SongPlayHost.h"

#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"

namespace bench {

namespace fs = std::filesystem;

SongPlayHost::SongPlayHost(const std::function<platform::rt::Value()>& chart, const std::string& mod)
    : _previous(fs::current_path()) {
  // The old folder was saved in the initializer list, before this change.
  fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
  Paths::currentModDirectory = mod;
  PlayState::isStoryMode = false;
  // Set before the game is made, because its first screen is PlayState.
  PlayState::SONG = chart();
  platform::app::ApplicationConfig config;
  config.window.hidden = true;
  app = platform::rt::make<platform::app::Application>(config);
  stage = platform::display::Stage::createFor(*app);
  game = platform::rt::make<flixel::FlxGame>(1280, 720, &PlayState::static_class(), 1.0, 60, 60, true);
  game->getTimer = [this] { return now; };
  _oldTimer = platform::app::Lib::setTimeSource([this] { return now; });
  platform::app::Lib::get_current()->addChild(game);
}

SongPlayHost::~SongPlayHost() { close(); }

// The flag makes a second call, such as the destructor's, do nothing. The state is destroyed
// first, while the game, the stage and the time source are still in place.
void SongPlayHost::close() {
  if (!_open) return;
  _open = false;
  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(game);
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  platform::app::Lib::setTimeSource(_oldTimer);
  stage->detach();
  PlayState::SONG = platform::rt::Value();
  Paths::currentModDirectory = "";
  fs::current_path(_previous);
}

}  // namespace bench
