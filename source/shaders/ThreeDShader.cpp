/*
 * Casts one ray per fragment at a rotated, textured rectangle and samples the picture where the
 * ray meets the rectangle's plane.
 */
#include "shaders/ThreeDShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// `plane` keeps the divisor at least 0.001 from zero for rays almost parallel to the surface. The
// hit point is projected on `right` and `up`, giving 0 to 1 across the rectangle. The negative
// width points `right` towards -x, so an unrotated picture at positive depth is mirrored left to
// right: at `dept` 1 a coordinate of 0.6 becomes 0.2 on the ray, then -0.2 + 0.5 = 0.3. At `dept`
// 0.5 the rectangle just fills the frame.
const char* const ThreeDShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float xrot;
uniform float yrot;
uniform float zrot;
uniform float dept;

float plane(in vec3 norm, in vec3 po, in vec3 ro, in vec3 rd)
{
  float de = dot(norm, rd);
  de = sign(de) * max(abs(de), 0.001);
  return dot(norm, po - ro) / de;
}

vec2 raytraceTexturedQuad(in vec3 rayOrigin, in vec3 rayDirection, in vec3 quadCenter, in vec3 quadRotation,
                          in vec2 quadDimensions)
{
  float a = sin(quadRotation.x);
  float b = cos(quadRotation.x);
  float c = sin(quadRotation.y);
  float d = cos(quadRotation.y);
  float e = sin(quadRotation.z);
  float f = cos(quadRotation.z);
  float ac = a * c;
  float bc = b * c;
  mat3 R = mat3(d * f, d * e, -c,
                ac * f - b * e, ac * e + b * f, a * d,
                bc * f + a * e, bc * e - a * f, b * d);
  vec3 right = R * vec3(quadDimensions.x, 0.0, 0.0);
  vec3 up = R * vec3(0.0, quadDimensions.y, 0.0);
  vec3 normal = normalize(cross(right, up));
  float dist = plane(normal, quadCenter, rayOrigin, rayDirection);
  vec3 hit = rayOrigin + rayDirection * dist - quadCenter;
  return vec2(dot(hit, right) / dot(right, right) + 0.5, dot(hit, up) / dot(up, up) + 0.5);
}

void main()
{
  vec2 uv = openfl_TextureCoordv * 2.0 - vec2(1.0, 1.0);
  // Kept as the whole-number quotient (1, not 1.778): scripts rely on this look.
  float aspect = float(1280 / 720);
  uv.x *= aspect;
  vec3 dir = normalize(vec3(uv, 1.0));
  vec2 projuv = raytraceTexturedQuad(vec3(0.0), dir, vec3(0.0, 0.0, dept), vec3(xrot, yrot, zrot), vec2(-aspect, 1.0));
  if (abs(projuv.x - 0.5) < 0.5 && abs(projuv.y - 0.5) < 0.5)
  {
    vec4 texel = flixel_texture2D(bitmap, projuv);
    gl_FragColor = vec4(texel.rgb, texel.b == 0.0 ? 0.0 : 1.0);
  }
  else
  {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
  }
}
)glsl";

ThreeDShader::ThreeDShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(ThreeDShader, "ThreeDShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, ThreeDShader::FRAGMENT_SOURCE);
}
