// The dialogue readers of song play, from three pieces of the input cut at
// NUL bytes: a speech-box dialogue file ("data/<song>/dialogue.json"), a
// portrait file ("images/dialogue/<name>.json", the portrait "fuzz") and a
// pixel-dialogue text (":<speaker>:<line>" lines). Each box is made from
// its file and typed; for one input in several both run on the screen and
// the lines are clicked through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CoolUtil.h"
#include "DialogueBox.h"
#include "DialogueBoxVeltrum.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/GameFuzz.h"

namespace {

// The box typed for a while without a screen, or shown with the lines
// accepted one by one.
template <class Box>
void runBox(fuzz::FuzzGame& game, const platform::rt::Ref<Box>& box, bool onScreen) {
  if (!onScreen) {
    for (int i = 0; i < 20; ++i) box->update(0.05);
    return;
  }
  auto state = flixel::FlxG::get_state();
  state->add(box);
  for (int line = 0; line < 2; ++line) {
    game.frame();
    game.pressAccept();
  }
  state->remove(box, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 3);
  game.write("mods/data/fuzz/dialogue.json", pieces[0]);
  game.write("mods/images/dialogue/fuzz.json", pieces[1]);
  game.write("mods/data/fuzz/fuzzDialogue.txt", pieces[2]);
  bool onScreen = game.oneIn(4);

  platform::rt::Value tree = DialogueBoxVeltrum::parseDialogue("mods/data/fuzz/dialogue.json");
  auto lines = tree.get("dialogue").as<platform::rt::Array>();
  if (lines && lines->get_length() > 0) {
    auto box = platform::rt::make<DialogueBoxVeltrum>(tree, std::string("fuzz"));
    runBox(game, box, onScreen);
    box->destroy();
  }

  std::vector<std::string> text = CoolUtil::coolTextFile("mods/data/fuzz/fuzzDialogue.txt");
  auto pixel = platform::rt::make<DialogueBox>(false, text);
  runBox(game, pixel, onScreen);
  pixel->destroy();
  return 0;
}
