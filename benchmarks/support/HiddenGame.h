#pragma once
// The editors' benchmark host: a game in a hidden 1280 x 720 window on the
// generated content (the working folder for its lifetime), no transitions,
// a hand-moved timer of 17 ms per frame, each frame a whole platform frame
// (logic step, draw and GL submission). It leaves with no music playing and
// no chart in PlayState::SONG.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Ref.h"

namespace bench {

class HiddenGame {
 public:
  HiddenGame();
  ~HiddenGame();
  HiddenGame(const HiddenGame&) = delete;
  HiddenGame& operator=(const HiddenGame&) = delete;

  void frame();
  // Switches to `screen` and runs three frames, so it is created and shown.
  void show(const platform::rt::Ref<flixel::FlxState>& screen);
  // Times `state`'s frames after `warmFrames` untimed ones, and counts the
  // heap allocations per timed frame ("allocs_per_frame").
  void measure(benchmark::State& state, int32_t warmFrames);
  // GL draw calls of the last frame.
  int32_t drawCalls() const;

 private:
  std::filesystem::path _previous;
  platform::rt::Ref<platform::app::Application> _app;
  platform::rt::Ref<platform::display::Stage> _stage;
  platform::rt::Ref<flixel::FlxGame> _game;
  int32_t _now = 0;
};

}  // namespace bench
