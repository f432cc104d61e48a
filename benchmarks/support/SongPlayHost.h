#pragma once
// Song play as the song benchmarks run it: a game in a hidden 1280 x 720
// window on the generated content (the working folder for its lifetime)
// whose first screen is PlayState, on a timer the benchmark moves by hand
// (the game's and the platform's both). It leaves with no chart in
// PlayState::SONG and no mod folder chosen.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/FlxGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace bench {

class SongPlayHost {
 public:
  // `chart` is read once the content folder is the working folder and
  // `mod` the mod folder.
  explicit SongPlayHost(const std::function<platform::rt::Value()>& chart, const std::string& mod = "");
  ~SongPlayHost();
  SongPlayHost(const SongPlayHost&) = delete;
  SongPlayHost& operator=(const SongPlayHost&) = delete;

  // Ends song play and puts everything back; the destructor does it when
  // nobody did before (for hosts whose own clean-up must come after).
  void close();

  platform::rt::Ref<platform::app::Application> app;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<flixel::FlxGame> game;
  int32_t now = 0;

 private:
  std::filesystem::path _previous;
  platform::app::Lib::TimeSource _oldTimer;
  bool _open = true;
};

}  // namespace bench
