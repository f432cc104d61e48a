#include "shaders/BuildingShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

const char* const BuildingShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float alphaShit;

void main()
{
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  if (color.a > 0.0)
  {
    color -= alphaShit;
  }
  gl_FragColor = color;
}
)glsl";

BuildingShader::BuildingShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(BuildingShader, "BuildingShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, BuildingShader::FRAGMENT_SOURCE);
}
