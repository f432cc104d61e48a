#pragma once
// Black on every even image row, counted from texture coordinate 0: opaque
// black unless `lockAlpha`, which keeps the texel's own alpha. Odd rows show
// the image. The initialiser never takes effect: parameters are always sent.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class Scanline : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(Scanline, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  Scanline();
};
