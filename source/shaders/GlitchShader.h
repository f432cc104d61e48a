#pragma once
// Garbled corruption: both coordinates move along sine waves travelling
// with `uTime` x `uSpeed`. The amplitude is divided by the coordinate
// itself on purpose: the image tears first near the left and top edges,
// and at 0 the result is whatever the GPU makes of a division by zero.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class GlitchShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(GlitchShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  GlitchShader();
};
