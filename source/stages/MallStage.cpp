/*
 * Builds the mall and keeps its crowds and Santa moving on countdown ticks and beats. The shared
 * state is heyTimer in PlayState: cheer starts the bottom crowd's "hey" and sets the timer,
 * beatHit leaves that crowd alone while it runs, and update counts it down and returns the crowd
 * to its dance.
 */
#include "stages/MallStage.h"

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "PlayState.h"

std::vector<std::string> MallStage::pictures(bool lowQuality) {
  std::vector<std::string> keys = {"christmas/bgWalls"};
  if (!lowQuality) keys.insert(keys.end(), {"christmas/upperBop", "christmas/bgEscalator"});
  keys.insert(keys.end(), {"christmas/christmasTree", "christmas/bottomBop", "christmas/fgSnow", "christmas/santa"});
  return keys;
}

void MallStage::create() {
  PlayState& p = play();
  auto walls = prop("christmas/bgWalls", -1000, -500, 0.2, 0.2);
  sizeBy(*walls, 0.8);
  p.add(walls);
  if (!ClientPrefs::lowQuality) {
    p.upperBoppers = prop("christmas/upperBop", -240, -90, 0.33, 0.33, std::vector<std::string>{"Upper Crowd Bob"});
    sizeBy(*p.upperBoppers, 0.85);
    p.add(p.upperBoppers);
    auto escalator = prop("christmas/bgEscalator", -1100, -600, 0.3, 0.3);
    sizeBy(*escalator, 0.9);
    p.add(escalator);
  }
  p.add(prop("christmas/christmasTree", 370, -250, 0.4, 0.4));
  p.bottomBoppers =
      prop("christmas/bottomBop", -300, 140, 0.9, 0.9, std::vector<std::string>{"Bottom Level Boppers Idle"});
  // cheer plays this animation by name, so it has to be registered here. It runs at 24 frames a
  // second and does not loop.
  p.bottomBoppers->animation->addByPrefix("hey", "Bottom Level Boppers HEY", 24, false);
  sizeBy(*p.bottomBoppers, 1);
  p.add(p.bottomBoppers);
  p.add(prop("christmas/fgSnow", -600, 700));
  p.santa = prop("christmas/santa", -840, 150, 1, 1, std::vector<std::string>{"santa idle in fear"});
  p.add(p.santa);
  CoolUtil::precacheSound("Lights_Shut_off");
}

void MallStage::countdownTick() {
  PlayState& p = play();
  // Unlike beatHit, a countdown tick does not look at heyTimer, so it restarts the bottom crowd
  // even during a cheer.
  if (!ClientPrefs::lowQuality && p.upperBoppers) p.upperBoppers->dance(true);
  if (p.bottomBoppers) p.bottomBoppers->dance(true);
  if (p.santa) p.santa->dance(true);
}

void MallStage::beatHit(int32_t /*beat*/) {
  PlayState& p = play();
  if (!ClientPrefs::lowQuality && p.upperBoppers) p.upperBoppers->dance(true);
  if (p.heyTimer <= 0 && p.bottomBoppers) p.bottomBoppers->dance(true);
  if (p.santa) p.santa->dance(true);
}

void MallStage::update(double elapsed) {
  PlayState& p = play();
  if (p.heyTimer <= 0) return;
  p.heyTimer -= elapsed;
  // Reached just once per cheer, on the update that uses up the time: 0.01 left and an elapsed of
  // 0.016 give -0.006, so the crowd dances and the timer is set to exactly 0.
  if (p.heyTimer <= 0) {
    if (p.bottomBoppers) p.bottomBoppers->dance(true);
    p.heyTimer = 0;
  }
}

void MallStage::cheer(double seconds) {
  PlayState& p = play();
  if (!p.bottomBoppers) return;
  p.bottomBoppers->animation->play("hey", true);
  // A second cheer replaces the remaining time and does not add to it.
  p.heyTimer = seconds;
}
