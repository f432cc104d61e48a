/*
 * Builds a game in a hidden window and drives it by sending Frame events to the application, with
 * a clock that moves only in frame(). The constructor changes process-wide state such as the
 * working folder, the preferences and the transition flags, and the destructor puts back the
 * folder and resets the flags to false. Hosts must therefore follow one another, not overlap.
 */
#include "benchmarks/support/HiddenGame.h"

#include <SDL2/SDL.h>

#include "ClientPrefs.h"
#include "Paths.h"
#include "PlayState.h"
#include "benchmarks/support/AllocationCounter.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/gl/DisplayListRenderer.h"

namespace bench {

namespace fs = std::filesystem;
using flixel::addons::transition::FlxTransitionableState;
using platform::rt::make;

HiddenGame::HiddenGame() : _previous(fs::current_path()) {
  fs::current_path(fs::path(DV_CONTENT_DIR).parent_path());
  if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  Paths::currentModDirectory = "";
  ClientPrefs::restoreDefaults();
  platform::app::ApplicationConfig config;
  config.window.hidden = true;
  _app = make<platform::app::Application>(config);
  _stage = platform::display::Stage::createFor(*_app);
  // Events queued while the window was made are pumped in and dropped, so the first frame does not
  // find them.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  FlxTransitionableState::skipNextTransIn = true;
  FlxTransitionableState::skipNextTransOut = true;
  _game = make<flixel::FlxGame>(1280, 720, &flixel::FlxState::static_class(), 1.0, 60, 60, true);
  _game->getTimer = [this] { return _now; };
  platform::app::Lib::get_current()->addChild(_game);
  frame();
}

HiddenGame::~HiddenGame() {
  if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(_game);
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  _stage->detach();
  // This map is static, so its entries would otherwise carry over into the next host.
  Paths::currentTrackedAssets.clear();
  PlayState::SONG = platform::rt::Value();
  FlxTransitionableState::skipNextTransIn = false;
  FlxTransitionableState::skipNextTransOut = false;
  fs::current_path(_previous);
}

void HiddenGame::frame() {
  // 17 is the first whole number above 1000 / 60 = 16.67, so each call moves time by at least one
  // 60 Hz frame.
  _now += 17;
  platform::app::WindowEvent e;
  e.type = platform::app::WindowEventType::Frame;
  _app->dispatch(e);
}

void HiddenGame::show(const platform::rt::Ref<flixel::FlxState>& screen) {
  flixel::FlxG::switchState(screen);
  for (int32_t i = 0; i < 3; ++i) frame();
}

void HiddenGame::measure(benchmark::State& state, int32_t warmFrames) {
  for (int32_t warm = 0; warm < warmFrames; ++warm) frame();
  const int64_t before = allocationsSoFar();
  beginTrace();
  for (auto _ : state) frame();
  endTrace();
  const int64_t allocated = allocationsSoFar() - before;
  // An average, so rare allocations show as fractions: 5 over 1,000 frames give 0.005.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

int32_t HiddenGame::drawCalls() const {
  const platform::gl::DisplayListRenderer* renderer = _stage->get_renderer();
  // Without a renderer the count is 0, the same as for a frame that drew nothing.
  return renderer ? renderer->get_drawCalls() : 0;
}

}  // namespace bench
