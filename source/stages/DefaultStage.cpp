/*
 * Builds a still backdrop, adding its props from back to front because later ones are drawn over
 * earlier ones. On low quality both methods stop after the first two pictures, so their conditions
 * must stay in step.
 */
#include "stages/DefaultStage.h"

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "PlayState.h"

std::vector<std::string> DefaultStage::pictures(bool lowQuality) {
  std::vector<std::string> keys = {"stageback", "stagefront"};
  if (!lowQuality) keys.insert(keys.end(), {"stage_light", "stagecurtains"});
  return keys;
}

void DefaultStage::create() {
  play().add(prop("stageback", -600, -200, 0.9, 0.9));
  auto front = prop("stagefront", -650, 600, 0.9, 0.9);
  sizeBy(*front, 1.1);
  play().add(front);
  if (ClientPrefs::lowQuality) return;
  auto left = prop("stage_light", -125, -100, 0.9, 0.9);
  sizeBy(*left, 1.1);
  play().add(left);
  auto right = prop("stage_light", 1225, -100, 0.9, 0.9);
  sizeBy(*right, 1.1);
  // Both lights share one picture; mirroring this one makes it face the other way.
  right->flipX = true;
  play().add(right);
  auto curtains = prop("stagecurtains", -500, -300, 1.3, 1.3);
  sizeBy(*curtains, 0.9);
  play().add(curtains);
}
