#pragma once
// The picture as a plane turned by (`xrot`, `yrot`, `zrot`) at depth `dept`,
// ray-traced from an eye at the origin looking along +z. Outside the plane
// it is transparent; on it, opaque unless the texel's blue is exactly 0.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class ThreeDShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(ThreeDShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  // The engine fragment header followed by this effect's body.
  static const char* const FRAGMENT_SOURCE;

  ThreeDShader();
};
