/*
 * Holds the GLSL that changes where each pixel is sampled from, which makes the picture ripple.
 * main passes the texture coordinate through sineWave, which adds a sine offset to x, y or both,
 * and the constructor gives this source to the base shader. The reflection block passes the same
 * text to EffectUniforms.
 */
#include "shaders/WiggleShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// The EFFECT_TYPE constants repeat the numbers of WiggleEffectType by hand, so a change to one
// must be made in the other. Offsets are in texture coordinates: a uWaveAmplitude of 0.1 moves a
// sample by at most a tenth of the texture.
const char* const WiggleShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
  float x = 0.0;
  float y = 0.0;
  float phase = uTime * uSpeed;
  if (effectType == EFFECT_TYPE_DREAMY)
  {
    x = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
  }
  else if (effectType == EFFECT_TYPE_WAVY)
  {
    y = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
  }
  else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL)
  {
    x = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
  }
  else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL)
  {
    y = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
  }
  else if (effectType == EFFECT_TYPE_FLAG)
  {
    y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
    x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
  }
  return vec2(pt.x + x, pt.y + y);
}

void main()
{
  gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)glsl";

WiggleShader::WiggleShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(WiggleShader, "WiggleShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, WiggleShader::FRAGMENT_SOURCE);
}
