/*
 * Holds the fragment program that shifts the lookup position by two sine waves, and installs it on
 * construction.
 */
#include "shaders/GlitchShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// At (0.5, 0.25) with an amplitude of 0.1, the x wave is scaled by 0.1 / 0.5 * 0.25 = 0.05 and the
// y wave by 0.1 / 0.25 * 0.5 = 0.2.
const char* const GlitchShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
  float offsetX = sin(pt.y * uFrequency + uTime * uSpeed) * (uWaveAmplitude / pt.x * pt.y);
  float offsetY = sin(pt.x * uFrequency - uTime * uSpeed) * (uWaveAmplitude / pt.y * pt.x);
  return vec2(pt.x + offsetX, pt.y + offsetY);
}

void main()
{
  gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)glsl";

GlitchShader::GlitchShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(GlitchShader, "GlitchShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, GlitchShader::FRAGMENT_SOURCE);
}
