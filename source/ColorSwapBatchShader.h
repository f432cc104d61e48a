#pragma once
// The one program that draws every colour shift without an outline: the
// colour shift's fragment body with the shift read from a per-vertex
// attribute ("colorSwap": hue, saturation, brightness) instead of a uniform,
// so sprites with different shifts share one batch and one draw call.

#include "engine/graphics/tile/FlxGraphicsShader.h"

class ColorSwapBatchShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(ColorSwapBatchShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  static const char* const VERTEX;
  static const char* const FRAGMENT_BODY;
  // Its lighter twin, for batches whose colour transforms are all neutral.
  static const char* const PLAIN_VERTEX;
  static const char* const PLAIN_FRAGMENT;

  ColorSwapBatchShader();
  void constructed() override;

  // The program every colour shift shares (made on first use).
  static ColorSwapBatchShader& shared();
};
