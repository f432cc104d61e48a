/*
 * Replaces each texel's colour with its weighted brightness.
 */
#include "shaders/GreyscaleShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// The weights add up to 1, so white stays white and black stays black; pure red becomes 0.299 on
// all three channels.
const char* const GreyscaleShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
void main()
{
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey, grey, grey, color.a);
}
)glsl";

GreyscaleShader::GreyscaleShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(GreyscaleShader, "GreyscaleShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, GreyscaleShader::FRAGMENT_SOURCE);
}
