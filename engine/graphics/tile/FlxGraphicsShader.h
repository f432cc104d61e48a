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

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gl/GraphicsShader.h"

// The display kit's attributes and the engine's alpha for a vertex program
// that carries only the opacity and the texture coordinate to the fragments
// (the lighter programs of batches without colour transforms).
#define FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_HEADER \
  "attribute float openfl_Alpha;\n"                \
  "attribute vec4 openfl_Position;\n"              \
  "attribute vec2 openfl_TextureCoord;\n"          \
  "\n"                                             \
  "varying float openfl_Alphav;\n"                 \
  "varying vec2 openfl_TextureCoordv;\n"           \
  "\n"                                             \
  "uniform mat4 openfl_Matrix;\n"                  \
  "\n"                                             \
  "attribute float alpha;\n"

// The first statements of such a program's main: opacity, texture
// coordinate and position, as the engine's own lighter program sets them.
#define FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_STATEMENTS \
  "  openfl_Alphav = openfl_Alpha * alpha;\n"         \
  "  openfl_TextureCoordv = openfl_TextureCoord;\n"   \
  "  gl_Position = openfl_Matrix * openfl_Position;\n"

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

  // What the engine sources draw while `hasTransform` is on and
  // `hasColorTransform` off (every batch without a colour transform): the
  // texel times the object's and the quad's alpha, without carrying colour
  // multipliers and offsets to every pixel or branching there. Textures hold
  // premultiplied colour, so a transparent texel stays (0, 0, 0, 0).
  static constexpr const char* PLAIN_VERTEX_SOURCE =
      FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_HEADER
      "\n"
      "void main(void)\n"
      "{\n"
      FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_STATEMENTS
      "}\n";
  static constexpr const char* PLAIN_FRAGMENT_SOURCE =
      "varying float openfl_Alphav;\n"
      "varying vec2 openfl_TextureCoordv;\n"
      "\n"
      "uniform sampler2D bitmap;\n"
      "\n"
      "void main(void)\n"
      "{\n"
      "  gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * openfl_Alphav;\n"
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

  // The parameters a batch sets on every draw, found once (and again when
  // the parameters are made anew), so a draw looks up no names.
  struct DrawParameters {
    uint32_t generation = 0;
    platform::rt::Ref<platform::gl::ShaderInput> bitmap;
    platform::rt::Ref<platform::gl::ShaderParameter> alpha, colorMultiplier, colorOffset, hasTransform,
        hasColorTransform;
  };
  const DrawParameters& drawParameters();

  // Set once the sources are settled and the parameters made.
  bool get_glslGenerated() const { return _glslGenerated; }

  // The shader whose batch this one's quads join. A shader whose whole look
  // lies in a few numbers of its own (a colour shift) may hand them to one
  // program shared by every such sprite, as per-vertex values, so sprites
  // that differ only in those numbers still go in one draw call. Default:
  // the shader itself, its own batch.
  virtual FlxGraphicsShader* get_batchShader() { return this; }
  // This shader's numbers for the batch shader's per-vertex attribute
  // (`get_batchValueComponents()` of the batch shader's many).
  virtual void writeBatchValues(double* out) const { (void)out; }
  // On a batch shader: the per-vertex attribute carrying the numbers of the
  // sprites drawn through it, and how many numbers a vertex has. Null and 0
  // on every other shader.
  platform::gl::ShaderParameter* get_batchValues() const { return _batchValues.get(); }
  int32_t get_batchValueComponents() const { return _batchValueComponents; }

 protected:
  // Called by a batch shader once its parameters exist.
  void useBatchValues(std::string_view attribute);

 private:
  void reserveForOneQuad();
  bool _glslGenerated = false;
  platform::rt::Ref<platform::gl::ShaderParameter> _batchValues;
  int32_t _batchValueComponents = 0;
  DrawParameters _drawParameters;
};

}  // namespace flixel::graphics::tile
