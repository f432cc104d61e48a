#pragma once
// Colour pulsing: each colour channel is mixed towards a sine of the
// others by `uWaveAmplitude` x `uampmul`; nothing changes while `uampmul`
// is not above 0. `uEnabled` is declared but not read.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class PulseShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(PulseShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  PulseShader();
};
