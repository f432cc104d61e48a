// A character file ("characters/<name>.json" of a mod) through the
// character's constructor: its image and atlas, animations, offsets and
// placement. The character then dances and plays each of its animations,
// and for one input in several stands on the screen for a drawn frame.
#include <cstddef>
#include <cstdint>

#include "Character.h"
#include "CharacterAnimationDefinition.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/GameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  game.write("mods/characters/fuzz.json", fuzz::textOf(data, size));
  platform::rt::Ref<Character> character;
  try {
    character = platform::rt::make<Character>(100, 100, std::string("fuzz"), (size & 1) != 0);
  } catch (const platform::rt::Error&) {
    return 0;
  }
  character->dance();
  for (const auto& animation : character->animationsArray) {
    character->playAnim(animation->get_name(), true);
    character->update(0.05);
  }
  character->dance();
  character->update(1.0);
  if (game.oneIn(4)) {
    auto state = flixel::FlxG::get_state();
    state->add(character);
    game.frame();
    state->remove(character);
  }
  character->destroy();
  return 0;
}
