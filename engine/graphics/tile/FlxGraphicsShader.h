#pragma once
// The program every quad batch is drawn with: the display kit's graphics
// shader plus the engine's own per-vertex alpha, colour multiplier and
// colour offset, so each quad of one batch keeps its own opacity and colour
// transform. Every cached graphic owns a plain one; game effects subclass
// it with their own fragment source, which begins with the engine fragment
// header (FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER, a string literal, so a
// game shader's source is one complete literal as well).
//
// A subclass that sets `_glFragmentSource` (or both sources) in its
// constructor keeps them; a missing one becomes the engine's.

#include <string>

#include "platform/gl/GraphicsShader.h"

// Varyings and uniforms of the display kit, the engine's two switches and
// the sampling function that applies a quad's alpha and colour transform to
// premultiplied texels.
#define FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER                                      \
  "varying float openfl_Alphav;\n"                                                  \
  "varying vec4 openfl_ColorMultiplierv;\n"                                         \
  "varying vec4 openfl_ColorOffsetv;\n"                                             \
  "varying vec2 openfl_TextureCoordv;\n"                                            \
  "\n"                                                                              \
  "uniform bool openfl_HasColorTransform;\n"                                        \
  "uniform vec2 openfl_TextureSize;\n"                                              \
  "uniform sampler2D bitmap;\n"                                                     \
  "\n"                                                                              \
  "uniform bool hasTransform;\n"                                                    \
  "uniform bool hasColorTransform;\n"                                               \
  "\n"                                                                              \
  "vec4 flixel_texture2D(sampler2D bitmap, vec2 coord)\n"                           \
  "{\n"                                                                             \
  "  vec4 color = texture2D(bitmap, coord);\n"                                      \
  "  if (!hasTransform)\n"                                                          \
  "  {\n"                                                                           \
  "    return color;\n"                                                             \
  "  }\n"                                                                           \
  "  if (color.a == 0.0)\n"                                                         \
  "  {\n"                                                                           \
  "    return vec4(0.0, 0.0, 0.0, 0.0);\n"                                          \
  "  }\n"                                                                           \
  "  if (!hasColorTransform)\n"                                                     \
  "  {\n"                                                                           \
  "    return color * openfl_Alphav;\n"                                             \
  "  }\n"                                                                           \
  "  color = vec4(color.rgb / color.a, color.a);\n"                                 \
  "  mat4 colorMultiplier = mat4(0.0);\n"                                           \
  "  colorMultiplier[0][0] = openfl_ColorMultiplierv.x;\n"                          \
  "  colorMultiplier[1][1] = openfl_ColorMultiplierv.y;\n"                          \
  "  colorMultiplier[2][2] = openfl_ColorMultiplierv.z;\n"                          \
  "  colorMultiplier[3][3] = openfl_ColorMultiplierv.w;\n"                          \
  "  color = clamp(openfl_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);\n"   \
  "  if (color.a > 0.0)\n"                                                          \
  "  {\n"                                                                           \
  "    return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);\n" \
  "  }\n"                                                                           \
  "  return vec4(0.0, 0.0, 0.0, 0.0);\n"                                            \
  "}\n"

namespace flixel::graphics::tile {

class FlxGraphicsShader : public platform::gl::GraphicsShader {
  RT_DECLARE_CLASS(FlxGraphicsShader, platform::gl::GraphicsShader)
 public:
  static constexpr const char* VERTEX_SOURCE =
      "attribute float openfl_Alpha;\n"
      "attribute vec4 openfl_ColorMultiplier;\n"
      "attribute vec4 openfl_ColorOffset;\n"
      "attribute vec4 openfl_Position;\n"
      "attribute vec2 openfl_TextureCoord;\n"
      "\n"
      "varying float openfl_Alphav;\n"
      "varying vec4 openfl_ColorMultiplierv;\n"
      "varying vec4 openfl_ColorOffsetv;\n"
      "varying vec2 openfl_TextureCoordv;\n"
      "\n"
      "uniform mat4 openfl_Matrix;\n"
      "uniform bool openfl_HasColorTransform;\n"
      "uniform vec2 openfl_TextureSize;\n"
      "\n"
      "attribute float alpha;\n"
      "attribute vec4 colorMultiplier;\n"
      "attribute vec4 colorOffset;\n"
      "uniform bool hasColorTransform;\n"
      "\n"
      "void main(void)\n"
      "{\n"
      "  openfl_Alphav = openfl_Alpha;\n"
      "  openfl_TextureCoordv = openfl_TextureCoord;\n"
      "  if (openfl_HasColorTransform)\n"
      "  {\n"
      "    openfl_ColorMultiplierv = openfl_ColorMultiplier;\n"
      "    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;\n"
      "  }\n"
      "  gl_Position = openfl_Matrix * openfl_Position;\n"
      "\n"
      "  openfl_Alphav = openfl_Alpha * alpha;\n"
      "  if (hasColorTransform)\n"
      "  {\n"
      "    openfl_ColorOffsetv = colorOffset / 255.0;\n"
      "    openfl_ColorMultiplierv = colorMultiplier;\n"
      "  }\n"
      "}\n";

  static constexpr const char* FRAGMENT_HEADER = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER;

  static constexpr const char* FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER
      "\n"
      "void main(void)\n"
      "{\n"
      "  gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\n"
      "}\n";

  FlxGraphicsShader() = default;
  void constructed() override;

  // The engine's named parameters (null only if a subclass's sources lack them).
  platform::rt::Ref<platform::gl::ShaderParameter> get_alpha() { return findParameter("alpha"); }
  platform::rt::Ref<platform::gl::ShaderParameter> get_colorMultiplier() { return findParameter("colorMultiplier"); }
  platform::rt::Ref<platform::gl::ShaderParameter> get_colorOffset() { return findParameter("colorOffset"); }
  platform::rt::Ref<platform::gl::ShaderParameter> get_hasColorTransform() {
    return findParameter("hasColorTransform");
  }
  platform::rt::Ref<platform::gl::ShaderParameter> get_hasTransform() { return findParameter("hasTransform"); }

  // Set once the sources are settled and the parameters made.
  bool get_glslGenerated() const { return _glslGenerated; }

 private:
  void reserveForOneQuad();
  bool _glslGenerated = false;
};

}  // namespace flixel::graphics::tile
