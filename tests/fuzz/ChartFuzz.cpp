// A chart file through the chart loader (a mod's "data/<song>/<song>.json")
// and, for one input in several, into a few frames of song play in bot
// play: the notes, events and sections as song play reads them.
#include <cstddef>
#include <cstdint>

#include "Song.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/GameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  game.write("mods/data/fuzz/fuzz.json", fuzz::textOf(data, size));
  platform::rt::Value song;
  try {
    song = Song::loadFromJson("fuzz", "fuzz");
  } catch (const platform::rt::Error&) {
    return 0;
  }
  if (game.oneIn(4)) game.playSong(song);
  return 0;
}
