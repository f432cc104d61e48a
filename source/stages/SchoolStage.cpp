/*
 * Lays out the pixel school back to front: sky, school, street, trees, petals and dancing girls,
 * with low quality leaving out the back trees, the petals and the girls. The layers share one
 * target width taken from the unscaled sky, apart from the girls, who are sized by the pixel zoom.
 * The girls live in song play's bgGirls field, where beatHit() finds them.
 */
#include "stages/SchoolStage.h"

#include <initializer_list>

#include "BGSprite.h"
#include "BackgroundGirls.h"
#include "ClientPrefs.h"
#include "GameOverSubstate.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/Numbers.h"

using platform::rt::make;

// Writes static fields of the game-over screen, so the choice outlasts the stage object;
// SchoolEvilStage::create() calls it too.
void SchoolStage::setPixelGameOver() {
  GameOverSubstate::deathSoundName = "dvl_loss_sfx-pixel";
  GameOverSubstate::loopSoundName = "gameOver-pixel";
  GameOverSubstate::endSoundName = "gameOverEnd-pixel";
  GameOverSubstate::characterName = "bf-pixel-dead";
}

// Low quality gives four keys, otherwise seven; a picture added to create() needs its key here
// under the same condition.
std::vector<std::string> SchoolStage::pictures(bool lowQuality) {
  std::vector<std::string> keys = {"weeb/weebSky", "weeb/weebSchool", "weeb/weebStreet"};
  if (!lowQuality) keys.push_back("weeb/weebTreesBack");
  keys.push_back("weeb/weebTrees");
  if (!lowQuality) keys.insert(keys.end(), {"weeb/petals", "weeb/bgFreaks"});
  return keys;
}

void SchoolStage::create() {
  setPixelGameOver();
  PlayState& p = play();
  const bool low = ClientPrefs::lowQuality;
  auto sky = prop("weeb/weebSky", 0, 0, 0.1, 0.1);
  p.add(sky);
  auto school = prop("weeb/weebSchool", -200, 0, 0.6, 0.9);
  p.add(school);
  auto street = prop("weeb/weebStreet", -200, 0, 0.95, 0.95);
  p.add(street);
  // Must be read before the loop below enlarges the sky. A sky 300 wide gives 1800, hence 1440 for
  // the back trees and 2520 for the front ones.
  const int32_t size = platform::rt::toInt32(sky->get_width() * 6);
  if (!low) {
    auto treesBack = prop("weeb/weebTreesBack", -30, 130, 0.9, 0.9);
    treesBack->setGraphicSize(platform::rt::toInt32(size * 0.8));
    treesBack->updateHitbox();
    treesBack->antialiasing = false;
    p.add(treesBack);
  }
  auto trees = make<flixel::FlxSprite>(-580, -800);
  trees->set_frames(Paths::getPackerAtlas("weeb/weebTrees"));
  // Frames 0 to 18 are nineteen in number, so at 12 a second one sway lasts about 1.6 seconds.
  std::vector<int32_t> loop;
  for (int32_t i = 0; i <= 18; ++i) loop.push_back(i);
  trees->animation->add("treeLoop", loop, 12);
  trees->animation->play("treeLoop");
  trees->scrollFactor->set(0.85, 0.85);
  trees->antialiasing = false;
  p.add(trees);
  if (!low) {
    auto petals = prop("weeb/petals", -200, -40, 0.85, 0.85, std::vector<std::string>{"PETALS ALL"}, true);
    petals->setGraphicSize(size);
    petals->updateHitbox();
    petals->antialiasing = false;
    p.add(petals);
  }
  // Resizing after add() leaves the draw order alone; updateHitbox() then brings width and height
  // in line with the new scale.
  for (flixel::FlxSprite* sprite : std::initializer_list<flixel::FlxSprite*>{sky.get(), school.get(), street.get()}) {
    sprite->setGraphicSize(size);
    sprite->updateHitbox();
    sprite->antialiasing = false;
  }
  trees->setGraphicSize(platform::rt::toInt32(size * 1.4));
  trees->updateHitbox();
  if (!low) {
    p.bgGirls = make<BackgroundGirls>(-100, 190);
    p.bgGirls->scrollFactor->set(0.9, 0.9);
    sizeBy(*p.bgGirls, PlayState::daPixelZoom);
    p.add(p.bgGirls);
  }
}

void SchoolStage::beatHit(int32_t /*beat*/) {
  if (!ClientPrefs::lowQuality && play().bgGirls) play().bgGirls->dance();
}
