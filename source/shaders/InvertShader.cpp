/*
 * Subtracts each texel from one on all four channels.
 */
#include "shaders/InvertShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// An opaque texel (0.2, 0.5, 1, 1) becomes (0.8, 0.5, 0, 0).
const char* const InvertShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
void main()
{
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(1.0) - color;
}
)glsl";

InvertShader::InvertShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(InvertShader, "InvertShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, InvertShader::FRAGMENT_SOURCE);
}
