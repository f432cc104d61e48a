/*
 * Adds time-varying gradient noise to the picture in one fragment pass. The coordinate is rotated
 * by an angle that follows `uTime`, scaled to pixels over `grainsize`, and turned into noise; the
 * texel's luminance then decides how much of that noise is added. The texel itself is read at the
 * unrotated coordinate, so only the grain turns.
 */
#include "shaders/Grain.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// `rnm` hashes a position plus `uTime` into four values from -1 to 1, so no lookup texture is
// needed. `pnoise3D` blends eight cell corners along x, y and z; `fade` is flat at 0 and 1, which
// hides the cell borders. `coordRot` multiplies by the aspect before turning and divides after, or
// the grain would shear. The noise factor is 1 - response^4: luminance 0 gives response 1 and
// factor 0, luminance 0.5 gives 0.5 and 0.9375, luminance 1 gives 0 again.
const char* const Grain::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float uTime;

const float permTexUnit = 1.0 / 256.0;
const float permTexUnitHalf = 0.5 / 256.0;
const float grainamount = 0.05;

uniform float grainsize = 1.6;
uniform float lumamount = 1.0;
uniform bool lockAlpha = false;

vec4 rnm(in vec2 tc)
{
  float noise = sin(dot(tc + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
  return vec4(fract(noise) * 2.0 - 1.0, fract(noise * 1.2154) * 2.0 - 1.0,
              fract(noise * 1.3453) * 2.0 - 1.0, fract(noise * 1.3647) * 2.0 - 1.0);
}

float fade(in float t)
{
  return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float corner(in float perm, in float z, in vec3 f)
{
  vec3 gradient = rnm(vec2(perm, z)).xyz * 4.0 - 1.0;
  return dot(gradient, f);
}

float pnoise3D(in vec3 p)
{
  vec3 pi = permTexUnit * floor(p) + permTexUnitHalf;
  vec3 pf = fract(p);

  float perm00 = rnm(pi.xy).a;
  float n000 = corner(perm00, pi.z, pf);
  float n001 = corner(perm00, pi.z + permTexUnit, pf - vec3(0.0, 0.0, 1.0));
  float perm01 = rnm(pi.xy + vec2(0.0, permTexUnit)).a;
  float n010 = corner(perm01, pi.z, pf - vec3(0.0, 1.0, 0.0));
  float n011 = corner(perm01, pi.z + permTexUnit, pf - vec3(0.0, 1.0, 1.0));
  float perm10 = rnm(pi.xy + vec2(permTexUnit, 0.0)).a;
  float n100 = corner(perm10, pi.z, pf - vec3(1.0, 0.0, 0.0));
  float n101 = corner(perm10, pi.z + permTexUnit, pf - vec3(1.0, 0.0, 1.0));
  float perm11 = rnm(pi.xy + vec2(permTexUnit, permTexUnit)).a;
  float n110 = corner(perm11, pi.z, pf - vec3(1.0, 1.0, 0.0));
  float n111 = corner(perm11, pi.z + permTexUnit, pf - vec3(1.0, 1.0, 1.0));

  vec4 nx = mix(vec4(n000, n001, n010, n011), vec4(n100, n101, n110, n111), fade(pf.x));
  vec2 nxy = mix(nx.xy, nx.zw, fade(pf.y));
  return mix(nxy.x, nxy.y, fade(pf.z));
}

vec2 coordRot(in vec2 tc, in float angle)
{
  float aspect = openfl_TextureSize.x / openfl_TextureSize.y;
  float rotX = ((tc.x * 2.0 - 1.0) * aspect * cos(angle)) - ((tc.y * 2.0 - 1.0) * sin(angle));
  float rotY = ((tc.y * 2.0 - 1.0) * cos(angle)) + ((tc.x * 2.0 - 1.0) * aspect * sin(angle));
  return vec2(rotX / aspect * 0.5 + 0.5, rotY * 0.5 + 0.5);
}

void main()
{
  vec2 texCoord = openfl_TextureCoordv;
  vec2 rotated = coordRot(texCoord, uTime + 1.425);
  float noise = pnoise3D(vec3(rotated.x * openfl_TextureSize.x / grainsize,
                              rotated.y * openfl_TextureSize.y / grainsize, 0.0));

  vec4 texel = texture2D(bitmap, texCoord);
  vec3 color = texel.rgb;
  float luminance = lumamount * dot(color, vec3(0.299, 0.587, 0.114));
  // smoothstep(0.2, 0.0, L) written out: reversed edges are undefined in GLSL.
  float s = clamp((0.2 - luminance) / 0.2, 0.0, 1.0);
  float response = s * s * (3.0 - 2.0 * s) + luminance;
  noise *= 1.0 - response * response * response * response;

  color += noise * grainamount;
  float alpha = 1.0;
  if (lockAlpha) alpha = texel.a;
  gl_FragColor = vec4(color, alpha);
}
)glsl";

Grain::Grain() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(Grain, "Grain") {
  c.constructor<>();
  EffectUniforms::reflect(c, Grain::FRAGMENT_SOURCE);
}
