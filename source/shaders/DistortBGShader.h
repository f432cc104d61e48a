#pragma once
// A dark, wavy copy of the silhouette under the image: the unmoved colour,
// with the alpha of a sample moved along sine waves added to its own. The
// horizontal amplitude is divided by x on purpose (the edge tears first).

#include "engine/graphics/tile/FlxGraphicsShader.h"

class DistortBGShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(DistortBGShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  DistortBGShader();
};
