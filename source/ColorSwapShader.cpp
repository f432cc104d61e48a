#include "ColorSwapShader.h"

#include "platform/runtime/ClassBuilder.h"

const char* const ColorSwapShader::FRAGMENT_BODY =
    "uniform vec3 uTime;\n"
    "uniform bool awesomeOutline;\n"
    "\n"
    "vec3 rgb2hsv(vec3 c)\n"
    "{\n"
    "  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);\n"
    "  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));\n"
    "  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));\n"
    "  float d = q.x - min(q.w, q.y);\n"
    "  float e = 1.0e-10;\n"
    "  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);\n"
    "}\n"
    "\n"
    "vec3 hsv2rgb(vec3 c)\n"
    "{\n"
    "  vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);\n"
    "  vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);\n"
    "  return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);\n"
    "}\n"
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

ColorSwapShader::ColorSwapShader() {
  _glFragmentSource = std::string(FRAGMENT_HEADER) + FRAGMENT_BODY;
}

RT_REFLECT(ColorSwapShader, "ColorSwapShader") {
  c.constructor<>();
  c.property("uTime", &ColorSwapShader::get_uTime);
  c.property("awesomeOutline", &ColorSwapShader::get_awesomeOutline);
}
