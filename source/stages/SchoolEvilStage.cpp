/*
 * Puts up the glitching school, scaled six times, and in high quality also a hidden ghoul sprite
 * kept in song play's bgGhouls field. triggerGhouls() starts the ghouls' animation and shows them,
 * and update() hides them again once it has finished. createPost() has to run after the opponent
 * exists and its group is in the draw order, because it hands the one to the trail and places the
 * trail by the other.
 */
#include "stages/SchoolEvilStage.h"

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "PlayState.h"
#include "engine/addons/effects/FlxTrail.h"
#include "stages/SchoolStage.h"

using platform::rt::make;

std::vector<std::string> SchoolEvilStage::pictures(bool lowQuality) {
  std::vector<std::string> keys = {lowQuality ? "weeb/animatedEvilSchool_low" : "weeb/animatedEvilSchool"};
  if (!lowQuality) keys.push_back("weeb/bgGhouls");
  return keys;
}

void SchoolEvilStage::create() {
  SchoolStage::setPixelGameOver();
  PlayState& p = play();
  const bool low = ClientPrefs::lowQuality;
  auto school =
      low ? prop("weeb/animatedEvilSchool_low", 400, 200, 0.8, 0.9)
          : prop("weeb/animatedEvilSchool", 400, 200, 0.8, 0.9, std::vector<std::string>{"background 2"}, true);
  school->scale->set(6, 6);
  school->antialiasing = false;
  p.add(school);
  // Low quality ends here with bgGhouls not set by this stage, so update() and triggerGhouls()
  // test the setting and the pointer.
  if (low) return;
  p.bgGhouls = prop("weeb/bgGhouls", -100, 190, 0.9, 0.9, std::vector<std::string>{"BG freaks glitch instance"}, false);
  sizeBy(*p.bgGhouls, PlayState::daPixelZoom);
  p.bgGhouls->set_visible(false);
  p.bgGhouls->antialiasing = false;
  p.add(p.bgGhouls);
}

void SchoolEvilStage::createPost() {
  // The opponent's trail needs the trail add-on; without it the stage goes on.
  auto trail = make<flixel::addons::effects::FlxTrail>(play().dad, nullptr, 4, 24, 0.3, 0.069);
  // With the group at index 5 the trail goes in at 4, so it is drawn behind the opponent.
  play().insert(indexOf(play().dadGroup.get()) - 1, trail);
}

void SchoolEvilStage::update(double /*elapsed*/) {
  BGSprite* ghouls = play().bgGhouls.get();
  if (!ClientPrefs::lowQuality && ghouls && ghouls->animation->get_finished()) ghouls->set_visible(false);
}

void SchoolEvilStage::triggerGhouls() {
  BGSprite* ghouls = play().bgGhouls.get();
  if (ClientPrefs::lowQuality || !ghouls) return;
  // The animation must be running again by the next update(), which hides the sprite while it
  // reads as finished.
  ghouls->dance(true);
  ghouls->set_visible(true);
}
