/*
 * Holds the GLSL of a program that shifts hue, saturation and brightness per vertex, in a full and
 * a plain version, and hands out one instance of it. The shift enters as the colorSwap attribute,
 * passes through the varying colorSwapv and is applied to the sampled texel in the fragment stage.
 * The constructor sets the full sources, constructed() then registers the plain pair and the
 * attribute, and shared() makes the instance on its first call.
 */
#include "ColorSwapBatchShader.h"

#include "ColorSwapShader.h"
#include "platform/runtime/ClassBuilder.h"

// The engine's vertex program, with the shift handed on to the fragments.
const char* const ColorSwapBatchShader::VERTEX =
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
    "attribute vec3 colorSwap;\n"
    "varying vec3 colorSwapv;\n"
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
    "  colorSwapv = colorSwap;\n"
    "}\n";

// The shift applied to the sampled `color`, as both programs end.
#define SHIFT_THE_TEXEL                                                    \
  "  vec4 swagColor = vec4(rgb2hsv(color.rgb), color.a);\n"                \
  "  swagColor.x = swagColor.x + colorSwapv.x;\n"                          \
  "  swagColor.y = clamp(swagColor.y + colorSwapv.y, 0.0, 1.0);\n"         \
  "  swagColor.z = swagColor.z * (1.0 + colorSwapv.z);\n"                  \
  "  gl_FragColor = vec4(hsv2rgb(swagColor.xyz), swagColor.a);\n"

const char* const ColorSwapBatchShader::FRAGMENT_BODY =
    "varying vec3 colorSwapv;\n"
    "\n"
    COLOR_SWAP_HSV_FUNCTIONS
    "\n"
    "void main(void)\n"
    "{\n"
    "  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);\n"
    SHIFT_THE_TEXEL
    "}\n";

// The usual case, every quad's colour transform neutral: only the opacity,
// the texture coordinate and the shift go to the fragments, which is what
// the software renderer's per-triangle setup and per-pixel work grow with.
const char* const ColorSwapBatchShader::PLAIN_VERTEX =
    FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_HEADER
    "attribute vec3 colorSwap;\n"
    "varying vec3 colorSwapv;\n"
    "\n"
    "void main(void)\n"
    "{\n"
    FLIXEL_GRAPHICS_SHADER_PLAIN_VERTEX_STATEMENTS
    "  colorSwapv = colorSwap;\n"
    "}\n";

// Opacity multiplies the texel before the shift. Scaling red, green and blue alike leaves hue and
// saturation practically unchanged and scales value, so a sprite at half opacity keeps its shifted
// colour and only its strength drops.
const char* const ColorSwapBatchShader::PLAIN_FRAGMENT =
    "varying float openfl_Alphav;\n"
    "varying vec2 openfl_TextureCoordv;\n"
    "varying vec3 colorSwapv;\n"
    "\n"
    "uniform sampler2D bitmap;\n"
    "\n"
    COLOR_SWAP_HSV_FUNCTIONS
    "\n"
    "void main(void)\n"
    "{\n"
    "  vec4 color = texture2D(bitmap, openfl_TextureCoordv);\n"
    "  if (color.a == 0.0)\n"
    "  {\n"
    "    color = vec4(0.0, 0.0, 0.0, 0.0);\n"
    "  }\n"
    "  color = color * openfl_Alphav;\n"
    SHIFT_THE_TEXEL
    "}\n";

ColorSwapBatchShader::ColorSwapBatchShader() {
  _glVertexSource = VERTEX;
  // The header has to come first: the body uses bitmap, openfl_TextureCoordv and flixel_texture2D
  // without declaring them.
  _glFragmentSource = std::string(FRAGMENT_HEADER) + FRAGMENT_BODY;
}

void ColorSwapBatchShader::constructed() {
  flixel::graphics::tile::FlxGraphicsShader::constructed();
  setPlainVariant(PLAIN_VERTEX, PLAIN_FRAGMENT, {{"hasTransform", true}, {"hasColorTransform", false}});
  // This name must match the vec3 attribute in both vertex programs;
  // ColorSwapShader::writeBatchValues supplies its three numbers in the same order.
  useBatchValues("colorSwap");
}

ColorSwapBatchShader& ColorSwapBatchShader::shared() {
  // Kept for the whole run: batches of every screen draw through it.
  static ColorSwapBatchShader* program = platform::rt::make<ColorSwapBatchShader>().detach();
  return *program;
}

RT_REFLECT(ColorSwapBatchShader, "ColorSwapBatchShader") { c.constructor<>(); }
