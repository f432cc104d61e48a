#pragma once
// Splits red and blue sideways: red is read `rOffset` to the left, green
// `gOffset`, blue `bOffset` (texture-coordinate units); the alpha keeps the
// unshifted outline. Plain lookups: a sprite's alpha and colour transform
// do not reach it.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class ChromaticAberrationShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(ChromaticAberrationShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  ChromaticAberrationShader();
};
