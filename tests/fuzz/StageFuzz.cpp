// A stage file ("stages/<stage>.json" of a mod) as its readers take it:
// the parsed file, the file completed from the default stage, and, for
// one input in several, song play dressed on it for a few frames.
#include <cstddef>
#include <cstdint>

#include "Song.h"
#include "StageData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/GameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  game.write("mods/stages/fuzz.json", fuzz::textOf(data, size));
  try {
    (void)StageData::getStageFile("fuzz");
  } catch (const platform::rt::Error&) {
    return 0;
  }
  (void)StageData::stageFileOrDefault("fuzz");
  if (game.oneIn(4)) {
    auto song = Song::newSong("fuzz", platform::rt::make<platform::rt::Array>(), 120);
    song->set("stage", platform::rt::Value("fuzz"));
    game.playSong(platform::rt::Value(song));
  }
  return 0;
}
