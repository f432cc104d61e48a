#pragma once
// The colour shift on the graphics card: each texel's hue, saturation and
// value move by `uTime` (hue in turns, saturation added and clamped, value
// scaled by 1 + brightness); with `awesomeOutline` on, a transparent texel
// three texels from a visible one turns opaque white.
//
// Every note, receptor and splash owns one, yet they are drawn together:
// while the outline is off and the sources are the shader's own, its quads
// join the batch of one shared program (ColorSwapBatchShader) that takes
// the shift from the vertices instead of the uniform. The look is the same.

#include "engine/graphics/tile/FlxGraphicsShader.h"

// The two colour-space conversions both colour-shift programs use.
#define COLOR_SWAP_HSV_FUNCTIONS                                                  \
  "vec3 rgb2hsv(vec3 c)\n"                                                        \
  "{\n"                                                                           \
  "  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);\n"                          \
  "  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));\n"         \
  "  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));\n"         \
  "  float d = q.x - min(q.w, q.y);\n"                                            \
  "  float e = 1.0e-10;\n"                                                        \
  "  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);\n"  \
  "}\n"                                                                           \
  "\n"                                                                            \
  "vec3 hsv2rgb(vec3 c)\n"                                                        \
  "{\n"                                                                           \
  "  vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);\n"                            \
  "  vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);\n"                         \
  "  return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);\n"                 \
  "}\n"

class ColorSwapShader : public flixel::graphics::tile::FlxGraphicsShader {
  RT_DECLARE_CLASS(ColorSwapShader, flixel::graphics::tile::FlxGraphicsShader)
 public:
  static const char* const FRAGMENT_BODY;
  // Off: every colour shift is drawn through its own program as its own
  // batch (the reference look the shared program is checked against).
  static bool shareOneProgram;

  ColorSwapShader();
  void constructed() override;

  platform::rt::Ref<platform::gl::ShaderParameter> get_uTime() { return findParameter("uTime"); }
  platform::rt::Ref<platform::gl::ShaderParameter> get_awesomeOutline() { return findParameter("awesomeOutline"); }

  flixel::graphics::tile::FlxGraphicsShader* get_batchShader() override;
  // Hue, saturation and brightness shift.
  void writeBatchValues(double* out) const override;

 private:
  // Kept for the draws: valid while the sources are the shader's own.
  platform::rt::Ref<platform::gl::ShaderParameter> _uTime;
  platform::rt::Ref<platform::gl::ShaderParameter> _awesomeOutline;
};
