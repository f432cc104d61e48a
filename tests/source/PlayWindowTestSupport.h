#pragma once
// Song play in a hidden window on the generated game folder, as the render
// tests look at it: the given chart, no screen fades (the fade-in would
// cover the frames a test looks at), and the folder and chart put back
// after.

#include <filesystem>

#include "tests/engine/core/GameWindow.h"

#include "Paths.h"
#include "PlayState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "platform/runtime/Value.h"

namespace testing_play {

class PlayWindow : public testing_core::GameWindow {
 public:
  // The generated game folder as the working folder until closePlay (a
  // chart read from it is read after this).
  void enterGameFolder() {
    if (!previous.empty()) return;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
  }
  // Song play on `song`, shown once the switch has happened.
  void openPlay(const platform::rt::Value& song) {
    enterGameFolder();
    PlayState::SONG = song;
    skipFades(true);
    openWindow();
    startGame(1280, 720, &PlayState::static_class(), 60);
    play = screenAfterSwitch<PlayState>();
  }
  void closePlay() {
    play = nullptr;
    closeWindow();
    Paths::currentTrackedAssets.clear();
    PlayState::SONG = platform::rt::Value();
    skipFades(false);
    if (!previous.empty()) std::filesystem::current_path(previous);
    previous.clear();
  }

  platform::rt::Ref<PlayState> play;

 private:
  static void skipFades(bool skip) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = skip;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = skip;
  }
  std::filesystem::path previous;
};

}  // namespace testing_play
