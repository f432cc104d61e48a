#pragma once
// A cross-shaped blur added on top of the image: nine weighted samples
// `blurSize` apart along each axis (the centre counted twice, 1.96 in all)
// times `intensity`, plus the image. Nothing is clamped here.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class BloomShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(BloomShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  BloomShader();
};
