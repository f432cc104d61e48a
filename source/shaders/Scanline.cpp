/*
 * Blacks out alternate rows of the texture, measured in texels rather than screen pixels.
 */
#include "shaders/Scanline.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// With a height of 720, a v of 0.5 / 720 falls in row 0 and turns black; 1.5 / 720 falls in row 1
// and keeps its texel.
const char* const Scanline::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
const float scale = 1.0;
uniform bool lockAlpha = false;

void main()
{
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  float row = floor(openfl_TextureCoordv.y * openfl_TextureSize.y / scale);
  if (mod(row, 2.0) == 0.0)
  {
    float alpha = 1.0;
    if (lockAlpha) alpha = color.a;
    gl_FragColor = vec4(0.0, 0.0, 0.0, alpha);
  }
  else
  {
    gl_FragColor = color;
  }
}
)glsl";

Scanline::Scanline() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(Scanline, "Scanline") {
  c.constructor<>();
  EffectUniforms::reflect(c, Scanline::FRAGMENT_SOURCE);
}
