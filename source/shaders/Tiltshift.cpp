/*
 * Averages a 3 by 3 grid of samples whose spacing depends on the row.
 */
#include "shaders/Tiltshift.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// With `center` 1, the row at v 0.5 has band 0, so all nine taps hit one point; at v 1 the band is
// 1 and the taps lie 0.004 x `bluramount` apart.
const char* const Tiltshift::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float bluramount = 1.0;
uniform float center = 1.0;
const float stepSize = 0.004;

void main()
{
  float band = (openfl_TextureCoordv.y * center) * 2.0 - 1.0;
  float amount = band * band * bluramount;
  vec4 blurred = vec4(0.0, 0.0, 0.0, 1.0);
  for (int i = -1; i <= 1; ++i)
  {
    for (int j = -1; j <= 1; ++j)
    {
      vec2 tap = openfl_TextureCoordv + vec2(float(i), float(j)) * amount * stepSize;
      blurred += texture2D(bitmap, tap);
    }
  }
  gl_FragColor = blurred / 9.0;
}
)glsl";

Tiltshift::Tiltshift() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(Tiltshift, "Tiltshift") {
  c.constructor<>();
  EffectUniforms::reflect(c, Tiltshift::FRAGMENT_SOURCE);
}
