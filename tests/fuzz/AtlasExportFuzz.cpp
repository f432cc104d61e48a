// A texture-atlas animation export of a mod ("images/fuzzatlas/", its
// "Animation.json" and "spritemap.json" the two pieces of the input cut at
// a NUL byte, over a fixed "spritemap.png") baked into frames, every label
// and a few picked ones; for one input in several a sprite plays the
// frames on the screen for a drawn frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "animateatlas/AtlasFrameMaker.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "tests/fuzz/GameFuzz.h"

namespace {

constexpr const char* kFolder = "mods/images/fuzzatlas/";

// A 128 x 256 picture: a block at the top left and a small dot beside it,
// the pieces the seeds' sprite maps cut out.
void writePicture(const fuzz::FuzzGame& game) {
  auto bitmap = platform::rt::make<platform::display::BitmapData>(128, 256, true, 0);
  platform::geom::Rectangle block(0, 0, 100, 200), dot(100, 0, 4, 4);
  bitmap->fillRect(&block, 0xFF2040C0u);
  bitmap->fillRect(&dot, 0xFFFFFFFFu);
  bitmap->savePng(game.root + "/" + kFolder + "spritemap.png");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::get();
  static bool pictured = [&] {
    game.write(std::string(kFolder) + "spritemap.json", "");
    writePicture(game);
    return true;
  }();
  (void)pictured;
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  game.write(std::string(kFolder) + "Animation.json", pieces[0]);
  game.write(std::string(kFolder) + "spritemap.json", pieces[1]);

  auto frames = animateatlas::AtlasFrameMaker::construct("fuzzatlas");
  (void)animateatlas::AtlasFrameMaker::construct("fuzzatlas", std::vector<std::string>{"idle", "sing", ""});
  if (frames && game.oneIn(4)) {
    auto sprite = platform::rt::make<flixel::FlxSprite>(0, 0);
    sprite->set_frames(frames);
    sprite->animation->addByPrefix("all", "", 24, true);
    sprite->animation->play(std::string("all"));
    auto state = flixel::FlxG::get_state();
    state->add(sprite);
    game.frame();
    state->remove(sprite, true);
    sprite->destroy();
  }
  return 0;
}
