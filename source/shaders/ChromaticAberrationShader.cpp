#include "shaders/ChromaticAberrationShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

const char* const ChromaticAberrationShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float rOffset;
uniform float gOffset;
uniform float bOffset;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec4 red = texture2D(bitmap, uv - vec2(rOffset, 0.0));
  vec4 green = texture2D(bitmap, uv - vec2(gOffset, 0.0));
  vec4 blue = texture2D(bitmap, uv - vec2(bOffset, 0.0));
  vec4 color = texture2D(bitmap, uv);
  gl_FragColor = vec4(red.r, green.g, blue.b, color.a);
}
)glsl";

ChromaticAberrationShader::ChromaticAberrationShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(ChromaticAberrationShader, "ChromaticAberrationShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, ChromaticAberrationShader::FRAGMENT_SOURCE);
}
