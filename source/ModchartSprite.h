#pragma once
// A sprite made by a script, kept by tag in PlayState::modchartSprites.
// `wasAdded` is true while the script functions have put it into a state's
// member list.

#include "engine/core/FlxSprite.h"

class ModchartSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(ModchartSprite, flixel::FlxSprite)
 public:
  explicit ModchartSprite(double x = 0, double y = 0) : flixel::FlxSprite(x, y) {}

  bool wasAdded = false;
};
