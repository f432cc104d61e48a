#pragma once
// Film grain: gradient noise over a field that turns with `uTime`, damped in
// the darkest and the brightest tones, added to the colour unclamped. The
// alpha is 1 unless `lockAlpha` keeps the texel's. Initialisers never take
// effect: the driver sets every uniform.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class Grain : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(Grain, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  Grain();
};
