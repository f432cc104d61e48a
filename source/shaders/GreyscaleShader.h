#pragma once
// The grey level 0.299 R + 0.587 G + 0.114 B on all three colour channels,
// alpha kept. Plain lookup: a sprite's alpha and colour transform do not
// reach it.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class GreyscaleShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(GreyscaleShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  GreyscaleShader();
};
