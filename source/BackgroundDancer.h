#pragma once
// One dancer of the limo stage's background row: two dance animations in
// turn on beats.

#include "engine/core/FlxSprite.h"

class BackgroundDancer : public flixel::FlxSprite {
  RT_DECLARE_CLASS(BackgroundDancer, flixel::FlxSprite)
 public:
  BackgroundDancer(double x = 0, double y = 0);
  void constructed() override;

  // "danceRight" and "danceLeft" in turn, each from its first frame.
  void dance();

  bool danceDir = false;
};
