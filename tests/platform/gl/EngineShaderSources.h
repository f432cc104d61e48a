/*
 * Supplies the GLSL text from which tests build the engine's quad program. The fragment source is
 * the shared header followed by a short main, so a test can append its own main to the header and
 * still link with the same vertex source. Varyings are declared in both stages and must be changed
 * together.
 */
#pragma once
// The engine's quad shader as the engine layer writes it: display-kit
// attributes and uniforms, then the engine's per-vertex alpha and colour
// transform, and the premultiplied sampling function.

#include <string>

namespace testgl {

// The final alpha is the product of the object's and the vertex's alpha: 0.5 and 0.5 give 0.25.
// When both colour transforms are switched on, the engine's values overwrite the display kit's.
// Offsets arrive in the range 0 to 255 and are scaled to 0 to 1.
inline const char* engineVertexSource() {
  return R"(
attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;

varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;

attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;

void main(void)
{
  openfl_Alphav = openfl_Alpha;
  openfl_TextureCoordv = openfl_TextureCoord;

  if (openfl_HasColorTransform) {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
  }

  gl_Position = openfl_Matrix * openfl_Position;

  openfl_Alphav = openfl_Alpha * alpha;
  if (hasColorTransform)
  {
    openfl_ColorOffsetv = colorOffset / 255.0;
    openfl_ColorMultiplierv = colorMultiplier;
  }
}
)";
}

// Has no main, so it does not link alone. The sampling function returns early for zero alpha,
// which also avoids dividing by it. A colour transform acts on straight colour, so the texel is
// divided by its alpha first and multiplied again afterwards; without one, scaling the
// premultiplied texel by alpha is enough.
inline const char* engineFragmentHeader() {
  return R"(
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;

uniform bool hasTransform;
uniform bool hasColorTransform;

vec4 flixel_texture2D(sampler2D bitmap, vec2 coord)
{
  vec4 color = texture2D(bitmap, coord);
  if (!hasTransform)
  {
    return color;
  }

  if (color.a == 0.0)
  {
    return vec4(0.0, 0.0, 0.0, 0.0);
  }

  if (!hasColorTransform)
  {
    return color * openfl_Alphav;
  }

  color = vec4(color.rgb / color.a, color.a);

  mat4 colorMultiplier = mat4(0);
  colorMultiplier[0][0] = openfl_ColorMultiplierv.x;
  colorMultiplier[1][1] = openfl_ColorMultiplierv.y;
  colorMultiplier[2][2] = openfl_ColorMultiplierv.z;
  colorMultiplier[3][3] = openfl_ColorMultiplierv.w;

  color = clamp(openfl_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);

  if (color.a > 0.0)
  {
    return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  }
  return vec4(0.0, 0.0, 0.0, 0.0);
}
)";
}

// Returns the string by value, so a caller that takes a pointer into it must keep the string
// alive.
inline std::string engineFragmentSource() {
  return std::string(engineFragmentHeader()) + R"(
void main(void)
{
  gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);
}
)";
}

}  // namespace testgl
