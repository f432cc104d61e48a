#pragma once
// A textured square pyramid over a sky-blue background, rasterised per
// fragment: each of its six triangles is projected (70 degrees field of
// view, near 0.1, far 10, camera at (0, 0.3, 2)) and tested against the
// fragment's window position; nearer triangles cover farther ones. The
// rotations `rotX` and `rotY` are radians. Always opaque.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class FuckingTriangle : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(FuckingTriangle, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  FuckingTriangle();
};
