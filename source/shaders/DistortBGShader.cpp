#include "shaders/DistortBGShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

const char* const DistortBGShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
  float offsetX = sin(pt.x * uFrequency + uTime * uSpeed) * (uWaveAmplitude / pt.x * pt.y);
  float offsetY = sin(pt.y * uFrequency - uTime * uSpeed) * uWaveAmplitude;
  return vec2(pt.x + offsetX, pt.y + offsetY);
}

void main()
{
  vec4 moved = texture2D(bitmap, sineWave(openfl_TextureCoordv));
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(color.rgb, color.a + moved.a);
}
)glsl";

DistortBGShader::DistortBGShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(DistortBGShader, "DistortBGShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, DistortBGShader::FRAGMENT_SOURCE);
}
