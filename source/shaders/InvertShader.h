#pragma once
// One minus every channel, alpha included: opaque black becomes
// transparent white, transparent becomes opaque white. Plain lookup.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class InvertShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(InvertShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  InvertShader();
};
