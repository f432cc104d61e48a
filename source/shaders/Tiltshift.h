#pragma once
// A tilt-shift blur: nine taps 0.004 x width apart, the width growing from
// the sharp row (v x `center` = 0.5) as (2 v `center` - 1)^2 x `bluramount`.
// The sum starts at alpha 1, so the result's alpha is (1 + the nine) / 9.
// Initialisers never take effect: the driver sets both uniforms.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class Tiltshift : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(Tiltshift, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  Tiltshift();
};
