#pragma once
// A sprite that covers the visible area of every camera it draws to with one
// colour, whatever the camera's scroll or zoom. Substates use one as their
// background; the colour is the pixel of its own 1 x 1 graphic, tinted by
// the sprite's colour and alpha.

#include "engine/core/FlxSprite.h"

namespace flixel::system {

class FlxBGSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxBGSprite, flixel::FlxSprite)
 public:
  FlxBGSprite();
  void constructed() override;

  // Position, scale, angle and the on-screen test play no part.
  void draw() override;
};

}  // namespace flixel::system
