#pragma once
// The school stage's background crowd: two dance animations in turn on
// beats, in a normal look ("BG girls group") or a dismayed one ("BG
// fangirls dissuaded"), swapped by a chart event.

#include "engine/core/FlxSprite.h"

class BackgroundGirls : public flixel::FlxSprite {
  RT_DECLARE_CLASS(BackgroundGirls, flixel::FlxSprite)
 public:
  BackgroundGirls(double x = 0, double y = 0);
  void constructed() override;

  // "danceRight" and "danceLeft" in turn, each from its first frame.
  void dance();
  // Toggles the look (the animations are rebuilt), then dances.
  void swapDanceType();

  // Inverted once while the crowd is built, so a new crowd looks normal.
  bool isPissed = true;
  bool danceDir = false;
};
