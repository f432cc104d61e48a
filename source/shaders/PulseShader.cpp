/*
 * Runs the sampled colour, not the texture position, through time-driven sine waves.
 */
#include "shaders/PulseShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// The three offsets come from the untouched colour, but the channels change in turn: the green and
// blue steps read the red already mixed, so their order matters. An amplitude of 0.5 with
// `uampmul` 0.4 gives amount 0.2, leaving 80% of each old value.
const char* const PulseShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float uampmul;
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform bool uEnabled;
uniform float uWaveAmplitude;

vec4 sineWave(vec4 pt)
{
  if (uampmul > 0.0)
  {
    float amount = uWaveAmplitude * uampmul;
    float offsetX = sin(pt.y * uFrequency + uTime * uSpeed);
    float offsetY = sin(pt.x * (uFrequency * 2.0) - (uTime / 2.0) * uSpeed);
    float offsetZ = sin(pt.z * (uFrequency / 2.0) + (uTime / 3.0) * uSpeed);
    pt.x = mix(pt.x, sin(pt.x / 2.0 * pt.y + (5.0 * offsetX) * pt.z), amount);
    pt.y = mix(pt.y, sin(pt.y / 3.0 * pt.z + (2.0 * offsetZ) - pt.x), amount);
    pt.z = mix(pt.z, sin(pt.z / 6.0 * (pt.x * offsetY) - (50.0 * offsetZ) * (pt.z * offsetX)), amount);
  }
  return pt;
}

void main()
{
  gl_FragColor = sineWave(texture2D(bitmap, openfl_TextureCoordv));
}
)glsl";

PulseShader::PulseShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(PulseShader, "PulseShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, PulseShader::FRAGMENT_SOURCE);
}
