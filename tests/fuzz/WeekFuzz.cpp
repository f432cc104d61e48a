// A week file ("weeks/<week>.json" of the mods root) and a menu character
// file ("images/menucharacters/<name>.json", the character "fuzz"), the
// two pieces of the input cut at a NUL byte. The weeks are reloaded as both
// menus load them and the menu character is put on; for one input in
// several the story menu and free play run a few frames on them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FreeplayState.h"
#include "MenuCharacter.h"
#include "StoryMenuState.h"
#include "WeekData.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/GameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  game.write("mods/weeks/fuzz.json", pieces[0]);
  game.write("mods/images/menucharacters/fuzz.json", pieces[1]);

  for (bool storyMode : {true, false}) {
    WeekData::reloadWeekFiles(storyMode);
    if (auto week = WeekData::loaded("fuzz")) {
      WeekData::setDirectoryFromWeek(week);
      WeekData::setDirectoryFromWeek();
    }
  }
  auto character = platform::rt::make<MenuCharacter>(0, std::string("fuzz"));
  character->changeCharacter(std::string("fuzz"));
  character->update(0.1);
  character->destroy();

  if (game.oneIn(8)) {
    game.visit(platform::rt::make<StoryMenuState>(), 3);
    game.visit(platform::rt::make<FreeplayState>(), 3);
  }
  WeekData::weeksLoaded = platform::rt::make<platform::rt::Record>();
  WeekData::weeksList.clear();
  return 0;
}
