/*
 * Fills in stock GLSL for whichever shader source is left empty and registers the class for
 * reflection. The two stock sources are joined by varyings of the same names and types, so a
 * change to them on one side needs the same change on the other.
 */
#include "platform/gl/GraphicsShader.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

GraphicsShader::GraphicsShader(std::string vertexSource, std::string fragmentSource)
    : Shader(std::move(vertexSource), std::move(fragmentSource)) {}

void GraphicsShader::constructed() {
  // Runs before the base call so that it starts from the final sources. Each source is tested
  // alone, so a custom fragment source can go with the stock vertex source.
  if (_glVertexSource.empty()) _glVertexSource = defaultVertexSource();
  if (_glFragmentSource.empty()) _glFragmentSource = defaultFragmentSource();
  Shader::constructed();
}

const std::string& GraphicsShader::defaultVertexSource() {
  // Colour offsets arrive on a 0 to 255 scale, so 51 becomes 0.2. Without a colour transform those
  // varyings stay unwritten, and the stock fragment source does not read them then.
  static const std::string source = R"(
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
void main(void) {
  openfl_Alphav = openfl_Alpha;
  openfl_TextureCoordv = openfl_TextureCoord;
  if (openfl_HasColorTransform) {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
  }
  gl_Position = openfl_Matrix * openfl_Position;
}
)";
  return source;
}

const std::string& GraphicsShader::defaultFragmentSource() {
  // Texels are taken as colour already multiplied by alpha, so the transform divides it out and
  // multiplies it back: 0.25 at alpha 0.5 becomes 0.5, a colour offset of 0.2 makes 0.7, and 0.35
  // results. Testing for zero alpha first avoids a division by zero.
  static const std::string source = R"(
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
void main(void) {
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  if (color.a == 0.0) {
    gl_FragColor = vec4(0.0);
  } else if (openfl_HasColorTransform) {
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * openfl_ColorMultiplierv, 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  } else {
    gl_FragColor = color * openfl_Alphav;
  }
}
)";
  return source;
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::GraphicsShader, "openfl.display.GraphicsShader") {
  c.constructor<std::string, std::string>({std::string(), std::string()});
  c.property("bitmap", &GraphicsShader::get_bitmap);
}
