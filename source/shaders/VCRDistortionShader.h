#pragma once
// The VCR look: the picture bent like a tube screen, wobbling lines and
// vertical jumps scaled by `glitchModifier`, colour fringes and a ghost
// image, a tone curve, a (moving) vignette and value noise that grows with
// `iTime`. Outside the bent picture it is transparent. Reads through
// flixel_texture2D, so a sprite's alpha and colour transform apply.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class VCRDistortionShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(VCRDistortionShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  VCRDistortionShader();
};
