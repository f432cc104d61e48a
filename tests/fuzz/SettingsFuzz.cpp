// The settings and scores as the game reads them at start-up: the two
// pieces of the input, cut at a NUL byte, become the settings slot (the
// options, the scores and ratings, the achievements) and the controls slot
// on disk; then the slots are bound, the settings, key bindings and scores
// loaded, the scores read and the settings written back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Highscore.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/storage/SharedObject.h"
#include "tests/fuzz/GameFuzz.h"

namespace {

using platform::storage::SharedObject;

// The slot's file holds `text`, and its open record is dropped so that the
// next bind reads the file.
void putSlot(const char* name, const std::string& text) {
  auto slot = SharedObject::getLocal(name, std::string(ClientPrefs::SAVE_PATH));
  std::string path = slot->get_filePath();
  slot->close();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame::get();
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  if (flixel::FlxG::save) flixel::FlxG::save->destroy();
  putSlot(ClientPrefs::SAVE_NAME, pieces[0]);
  putSlot(ClientPrefs::CONTROLS_SAVE_NAME, pieces[1]);

  flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  ClientPrefs::loadPrefs();
  ClientPrefs::reloadControls();
  Highscore::load();
  for (int diff = 0; diff < 3; ++diff) {
    (void)Highscore::getScore("tutorial", diff);
    (void)Highscore::getRating("tutorial", diff);
    (void)Highscore::getWeekScore("tutorial", diff);
  }
  Highscore::saveScore("tutorial", 100, 1, 0.5);
  ClientPrefs::saveSettings();

  ClientPrefs::restoreDefaults();
  ClientPrefs::loadDefaultKeys();
  ClientPrefs::reloadControls();
  Highscore::reset();
  return 0;
}
