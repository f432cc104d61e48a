#pragma once
// Five ways of moving the picture along a sine wave, chosen by
// `effectType` (the order of WiggleEffectType); any other number moves
// nothing.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class WiggleShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(WiggleShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  WiggleShader();
};
