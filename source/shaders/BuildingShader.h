#pragma once
// A fade: every channel of a visible texel is lowered by `alphaShit`.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class BuildingShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(BuildingShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  BuildingShader();
};
