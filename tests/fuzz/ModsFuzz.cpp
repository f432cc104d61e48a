// A mod's files and the mods list, from four pieces of the input cut at NUL
// bytes: "modsList.txt", the mod's pack file ("mods/fuzzmod/pack.json"),
// its credits ("data/credits.txt") and an achievement of its own
// ("achievements/fuzz.json"). Each is read as the game reads it: the mod
// folders searched, the mods menu's entries, the pack's description, the
// credits rows and the achievements table; for one input in several the
// mods menu, the credits and the achievements menu run a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Achievements.h"
#include "AchievementsMenuState.h"
#include "CreditsState.h"
#include "ModMetadata.h"
#include "ModsList.h"
#include "ModsMenuState.h"
#include "Paths.h"
#include "tests/fuzz/GameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 4);
  game.write(ModsList::FILE_NAME, pieces[0]);
  game.write("mods/fuzzmod/pack.json", pieces[1]);
  game.write("mods/fuzzmod/data/credits.txt", pieces[2]);
  game.write("mods/fuzzmod/achievements/fuzz.json", pieces[3]);

  auto list = ModsList::load();
  (void)list->disabledFolders();
  std::vector<std::string> folders = list->searchedFolders();
  (void)list->menuEntries();
  (void)list->startupFolder();
  (void)Paths::getModDirectories();
  for (const auto& entry : ModsList::fromText(pieces[0])->menuEntries()) (void)platform::rt::make<ModMetadata>(entry.folder);
  (void)platform::rt::make<ModMetadata>("fuzzmod");
  for (const auto& row : CreditsState::parseCredits(pieces[2], "fuzzmod", folders)) (void)CreditsState::colorOf(row);
  Achievements::loadAchievements();
  (void)Achievements::getAchievementInfo("mods/fuzzmod/achievements/fuzz.json");
  (void)Achievements::isAchievementUnlocked("fuzz");

  if (game.oneIn(8)) {
    game.visit(platform::rt::make<ModsMenuState>(), 3);
    game.visit(platform::rt::make<CreditsState>(), 3);
    game.visit(platform::rt::make<AchievementsMenuState>(), 3);
  }
  Paths::currentModDirectory = "";
  Achievements::reset();
  return 0;
}
