/*
 * Adds three still pictures to play, the background first so that the tree and snow are drawn over
 * it; the low-quality setting changes nothing here.
 */
#include "stages/MallEvilStage.h"

#include "BGSprite.h"
#include "PlayState.h"

std::vector<std::string> MallEvilStage::pictures(bool /*lowQuality*/) {
  return {"christmas/evilBG", "christmas/evilTree", "christmas/evilSnow"};
}

void MallEvilStage::create() {
  auto background = prop("christmas/evilBG", -400, -500, 0.2, 0.2);
  sizeBy(*background, 0.8);
  play().add(background);
  play().add(prop("christmas/evilTree", 300, -300, 0.2, 0.2));
  play().add(prop("christmas/evilSnow", -200, 700));
}
