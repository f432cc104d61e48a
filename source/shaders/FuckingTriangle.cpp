#include "shaders/FuckingTriangle.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

const char* const FuckingTriangle::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float rotX;
uniform float rotY;

const float fov = 70.0;
const float nearPlane = 0.1;
const float farPlane = 10.0;
const vec3 cameraPos = vec3(0.0, 0.3, 2.0);

mat4 perspective(float fovDegrees, float aspect, float n, float f)
{
  float t = 1.0 / tan(radians(fovDegrees) / 2.0);
  return mat4(t / aspect, 0.0, 0.0, 0.0,
              0.0, t, 0.0, 0.0,
              0.0, 0.0, (f + n) / (n - f), -1.0,
              0.0, 0.0, 2.0 * f * n / (n - f), 0.0);
}

mat4 translate(vec3 v)
{
  return mat4(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, v.x, v.y, v.z, 1.0);
}

mat4 rotateX(float angle)
{
  float c = cos(angle);
  float s = sin(angle);
  return mat4(1.0, 0.0, 0.0, 0.0, 0.0, c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

mat4 rotateY(float angle)
{
  float c = cos(angle);
  float s = sin(angle);
  return mat4(c, 0.0, -s, 0.0, 0.0, 1.0, 0.0, 0.0, s, 0.0, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

vec3 bary(vec2 a, vec2 b, vec2 c, vec2 p)
{
  vec2 v0 = b - a;
  vec2 v1 = c - a;
  vec2 v2 = p - a;
  float den = v0.x * v1.y - v1.x * v0.y;
  float v = (v2.x * v1.y - v1.x * v2.y) / den;
  float w = (v0.x * v2.y - v2.x * v0.y) / den;
  return vec3(1.0 - v - w, v, w);
}

float baryLerp(float a, float b, float c, vec3 l)
{
  return a * l.x + b * l.y + c * l.z;
}

vec2 uvLerp(vec2 a, vec2 b, vec2 c, vec3 l)
{
  return a * l.x + b * l.y + c * l.z;
}

vec4 triangle(vec3 p0, vec2 t0, vec3 p1, vec2 t1, vec3 p2, vec2 t2, vec2 ndc, float aspect, inout float depth)
{
  mat4 mvp = perspective(fov, aspect, nearPlane, farPlane) * translate(-cameraPos) * (rotateX(rotX) * rotateY(rotY));
  vec4 c0 = mvp * vec4(p0, 1.0);
  vec4 c1 = mvp * vec4(p1, 1.0);
  vec4 c2 = mvp * vec4(p2, 1.0);
  vec2 d0 = t0 / c0.w;
  vec2 d1 = t1 / c1.w;
  vec2 d2 = t2 / c2.w;
  float r0 = 1.0 / c0.w;
  float r1 = 1.0 / c1.w;
  float r2 = 1.0 / c2.w;
  c0 /= c0.w;
  c1 /= c1.w;
  c2 /= c2.w;
  vec3 l = bary(c0.xy, c1.xy, c2.xy, ndc);
  if (any(lessThan(l, vec3(0.0))) || any(greaterThan(l, vec3(1.0)))) return vec4(0.0);
  float z = baryLerp(c0.z, c1.z, c2.z, l);
  if (z > depth || z < -1.0 || z > 1.0) return vec4(0.0);
  depth = z;
  float w = baryLerp(r0, r1, r2, l);
  vec2 uv = uvLerp(d0, d1, d2, l) / w;
  return flixel_texture2D(bitmap, uv);
}

void main()
{
  vec2 ndc = (2.0 * gl_FragCoord.xy) / openfl_TextureSize - vec2(1.0, 1.0);
  float aspect = openfl_TextureSize.x / openfl_TextureSize.y;
  vec3 color = vec3(0.4, 0.6, 0.9);
  float depth = 1.0;
  vec4 t;
  t = triangle(vec3(-0.5, 0.0, -0.5), vec2(0.0, 1.0), vec3(0.5, 0.0, -0.5), vec2(1.0, 1.0), vec3(-0.5, 0.0, 0.5), vec2(0.0, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  t = triangle(vec3(-0.5, 0.0, 0.5), vec2(0.0, 0.0), vec3(0.5, 0.0, -0.5), vec2(1.0, 1.0), vec3(0.5, 0.0, 0.5), vec2(1.0, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  t = triangle(vec3(-0.5, 0.0, -0.5), vec2(0.0, 1.0), vec3(0.5, 0.0, -0.5), vec2(1.0, 1.0), vec3(0.0, 1.0, 0.0), vec2(0.5, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  t = triangle(vec3(-0.5, 0.0, 0.5), vec2(0.0, 1.0), vec3(0.5, 0.0, 0.5), vec2(1.0, 1.0), vec3(0.0, 1.0, 0.0), vec2(0.5, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  t = triangle(vec3(-0.5, 0.0, -0.5), vec2(0.0, 1.0), vec3(-0.5, 0.0, 0.5), vec2(1.0, 1.0), vec3(0.0, 1.0, 0.0), vec2(0.5, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  t = triangle(vec3(0.5, 0.0, -0.5), vec2(0.0, 1.0), vec3(0.5, 0.0, 0.5), vec2(1.0, 1.0), vec3(0.0, 1.0, 0.0), vec2(0.5, 0.0), ndc, aspect, depth);
  color += (t.rgb - color) * t.a;
  gl_FragColor = vec4(color, 1.0);
}
)glsl";

FuckingTriangle::FuckingTriangle() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(FuckingTriangle, "FuckingTriangle") {
  c.constructor<>();
  EffectUniforms::reflect(c, FuckingTriangle::FRAGMENT_SOURCE);
}
