#include "shaders/BloomShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

const char* const BloomShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float intensity;
uniform float blurSize;

void main()
{
  vec2 tc = openfl_TextureCoordv;
  float weights[9];
  weights[0] = 0.05;
  weights[1] = 0.09;
  weights[2] = 0.12;
  weights[3] = 0.15;
  weights[4] = 0.16;
  weights[5] = 0.15;
  weights[6] = 0.12;
  weights[7] = 0.09;
  weights[8] = 0.05;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 9; ++k)
  {
    float offset = float(k - 4) * blurSize;
    sum += flixel_texture2D(bitmap, vec2(tc.x + offset, tc.y)) * weights[k];
    sum += flixel_texture2D(bitmap, vec2(tc.x, tc.y + offset)) * weights[k];
  }
  gl_FragColor = sum * intensity + flixel_texture2D(bitmap, tc);
}
)glsl";

BloomShader::BloomShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(BloomShader, "BloomShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, BloomShader::FRAGMENT_SOURCE);
}
