#pragma once
// The colour shift on the graphics card: each texel's hue, saturation and
// value move by `uTime` (hue in turns, saturation added and clamped, value
// scaled by 1 + brightness); with `awesomeOutline` on, a transparent texel
// three texels from a visible one turns opaque white.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class ColorSwapShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(ColorSwapShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  static const char* const FRAGMENT_BODY;

  ColorSwapShader();

  platform::rt::Ref<platform::gl::ShaderParameter> get_uTime() { return findParameter("uTime"); }
  platform::rt::Ref<platform::gl::ShaderParameter> get_awesomeOutline() { return findParameter("awesomeOutline"); }
};
