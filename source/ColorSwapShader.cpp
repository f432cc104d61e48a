/*
 * Draws one sprite's colour shift from uniforms, and decides on request whether its quads can use
 * the shared batch program instead. get_batchShader picks the program, and writeBatchValues hands
 * over the uTime numbers that the shared program reads from its vertices. Both work on parameters
 * that constructed() looked up once.
 */
#include "ColorSwapShader.h"

#include "ColorSwapBatchShader.h"

#include "platform/runtime/ClassBuilder.h"

// The outline test uses the texel's own alpha, which the shift leaves alone, and then looks three
// texels left, right, up and down. On a texture 300 wide that is a step of 0.01. Diagonal
// neighbours are not sampled.
const char* const ColorSwapShader::FRAGMENT_BODY =
    "uniform vec3 uTime;\n"
    "uniform bool awesomeOutline;\n"
    "\n"
    COLOR_SWAP_HSV_FUNCTIONS
    "\n"
    "void main(void)\n"
    "{\n"
    "  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);\n"
    "  vec4 swagColor = vec4(rgb2hsv(color.rgb), color.a);\n"
    "  swagColor.x = swagColor.x + uTime.x;\n"
    "  swagColor.y = clamp(swagColor.y + uTime.y, 0.0, 1.0);\n"
    "  swagColor.z = swagColor.z * (1.0 + uTime.z);\n"
    "  color = vec4(hsv2rgb(swagColor.xyz), swagColor.a);\n"
    "  if (awesomeOutline && color.a <= 0.5)\n"
    "  {\n"
    "    vec2 size = vec2(3.0 / openfl_TextureSize.x, 3.0 / openfl_TextureSize.y);\n"
    "    vec2 uv = openfl_TextureCoordv;\n"
    "    if (flixel_texture2D(bitmap, vec2(uv.x + size.x, uv.y)).a != 0.0 ||\n"
    "        flixel_texture2D(bitmap, vec2(uv.x - size.x, uv.y)).a != 0.0 ||\n"
    "        flixel_texture2D(bitmap, vec2(uv.x, uv.y + size.y)).a != 0.0 ||\n"
    "        flixel_texture2D(bitmap, vec2(uv.x, uv.y - size.y)).a != 0.0)\n"
    "    {\n"
    "      color = vec4(1.0, 1.0, 1.0, 1.0);\n"
    "    }\n"
    "  }\n"
    "  gl_FragColor = color;\n"
    "}\n";

bool ColorSwapShader::shareOneProgram = true;

ColorSwapShader::ColorSwapShader() {
  _glFragmentSource = std::string(FRAGMENT_HEADER) + FRAGMENT_BODY;
}

void ColorSwapShader::constructed() {
  flixel::graphics::tile::FlxGraphicsShader::constructed();
  _uTime = findParameter("uTime");
  _awesomeOutline = findParameter("awesomeOutline");
}

flixel::graphics::tile::FlxGraphicsShader* ColorSwapShader::get_batchShader() {
  // The outline samples neighbours and a replaced source is another look:
  // those stay on this program.
  if (!shareOneProgram || get_sourceChanges() != 0 || (_awesomeOutline && _awesomeOutline->getBool())) return this;
  return &ColorSwapBatchShader::shared();
}

// Fills exactly three slots, so out needs room for three. A short or absent list is padded with
// zeros: {0.5} gives 0.5, 0, 0.
void ColorSwapShader::writeBatchValues(double* out) const {
  const std::vector<double>* shift = _uTime ? &_uTime->value : nullptr;
  for (size_t i = 0; i < 3; ++i) out[i] = shift && i < shift->size() ? (*shift)[i] : 0.0;
}

RT_REFLECT(ColorSwapShader, "ColorSwapShader") {
  c.constructor<>();
  c.property("uTime", &ColorSwapShader::get_uTime);
  c.property("awesomeOutline", &ColorSwapShader::get_awesomeOutline);
}
