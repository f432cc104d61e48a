#pragma once
// What the settings screens' benchmarks share: the generated content as the
// working folder, a game on a stage that is never shown (with the first
// player's controls), and a trace sink that drops the lines.

#include <filesystem>

#include "ClientPrefs.h"
#include "PlayerSettings.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Trace.h"

namespace options_bench {

struct ContentFolder {
  ContentFolder() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
  }
  ~ContentFolder() { std::filesystem::current_path(previous); }
  std::filesystem::path previous;
};

struct PageGame {
  PageGame() {
    stage = platform::rt::make<platform::display::Stage>(1280, 720);
    game = platform::rt::make<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
  }
  ~PageGame() { stage->removeChild(game); }
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
};

inline platform::rt::Trace::Sink quietTraces() {
  return platform::rt::Trace::setSink([](const char*, int, std::string_view) {});
}

}  // namespace options_bench
