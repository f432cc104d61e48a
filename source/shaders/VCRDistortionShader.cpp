/*
 * Bends the texture coordinate first, then samples the picture through `getVideo` at slightly
 * different places for red, green and blue. The tone curve, vignette and noise are applied to that
 * result in order, and the bounds test comes last so that it overrides them all. It tests the bent
 * coordinate, not the one `getVideo` wraps vertically, so jumps do not open gaps.
 */
#include "shaders/VCRDistortionShader.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// `onOff` is 1 while its sine reaches the threshold, so the wobble (0.3) is on more often than the
// jump (0.9). The wobble is strongest in a band that crosses the picture every 4 units of `iTime`;
// half a picture away it falls to 1 / (1 + 20 * 0.25) = 1/6. `screenDistort` bends y using the x
// already bent, and leaves the centre at 0.5; corner (1, 1) lands near (1.03, 1.05) and is cut to
// transparent. The tone curve takes 0.5 to 0.3 + 0.1 = 0.4.
const char* const VCRDistortionShader::FRAGMENT_SOURCE = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER R"glsl(
uniform float iTime;
uniform bool vignetteOn;
uniform bool perspectiveOn;
uniform bool distortionOn;
uniform bool vignetteMoving;
uniform float glitchModifier;

float onOff(float a, float b, float c)
{
  return step(c, sin(iTime + a * cos(iTime * b)));
}

vec4 getVideo(vec2 uv)
{
  vec2 look = uv;
  if (distortionOn)
  {
    float band = look.y - mod(iTime / 4.0, 1.0);
    float window = 1.0 / (1.0 + 20.0 * band * band);
    look.x = look.x + (sin(look.y * 10.0 + iTime) / 50.0 * onOff(4.0, 4.0, 0.3) * (1.0 + cos(iTime * 80.0)) * window) *
                          (glitchModifier * 2.0);
    float vShift = 0.4 * onOff(2.0, 3.0, 0.9) * (sin(iTime) * sin(iTime * 20.0) + (0.5 + 0.1 * sin(iTime * 200.0) * cos(iTime)));
    look.y = mod(look.y + vShift * glitchModifier, 1.0);
  }
  return flixel_texture2D(bitmap, look);
}

vec2 screenDistort(vec2 uv)
{
  if (!perspectiveOn) return uv;
  uv = (uv - vec2(0.5, 0.5)) * 2.0;
  uv *= 1.1;
  float bendX = abs(uv.y) / 5.0;
  uv.x *= 1.0 + bendX * bendX;
  float bendY = abs(uv.x) / 4.0;
  uv.y *= 1.0 + bendY * bendY;
  uv = (uv / 2.0) + vec2(0.5, 0.5);
  return uv * 0.92 + 0.04;
}

float random(vec2 uv)
{
  return fract(sin(dot(uv, vec2(15.5151, 42.2561))) * 12341.14122 * sin(iTime * 0.03));
}

float noise(vec2 uv)
{
  vec2 i = floor(uv);
  vec2 f = fract(uv);
  float a = random(i);
  float b = random(i + vec2(1.0, 0.0));
  float c = random(i + vec2(0.0, 1.0));
  float d = random(i + vec2(1.0, 1.0));
  vec2 u = f * f * (3.0 - 2.0 * f);
  return a + (b - a) * u.x + (c - a) * u.y * (1.0 - u.x) + (d - b) * u.x * u.y;
}

void main()
{
  vec2 uv = screenDistort(openfl_TextureCoordv);
  vec4 video = getVideo(uv);

  video.r = getVideo(vec2(uv.x + 0.001, uv.y + 0.001)).r + 0.05;
  video.g = getVideo(vec2(uv.x + 0.000, uv.y - 0.002)).g + 0.05;
  video.b = getVideo(vec2(uv.x - 0.002, uv.y + 0.000)).b + 0.05;
  video.r += 0.08 * getVideo(0.75 * vec2(0.025, -0.027) + vec2(uv.x + 0.001, uv.y + 0.001)).r;
  video.g += 0.05 * getVideo(0.75 * vec2(-0.022, -0.02) + vec2(uv.x + 0.000, uv.y - 0.002)).g;
  video.b += 0.08 * getVideo(0.75 * vec2(-0.02, -0.018) + vec2(uv.x - 0.002, uv.y + 0.000)).b;

  video = clamp(video * 0.6 + 0.4 * video * video, 0.0, 1.0);

  float vigAmt = 1.0;
  if (vignetteMoving) vigAmt = 3.0 + 0.3 * sin(iTime + 5.0 * cos(iTime * 5.0));
  float vignette = (1.0 - vigAmt * (uv.y - 0.5) * (uv.y - 0.5)) * (1.0 - vigAmt * (uv.x - 0.5) * (uv.x - 0.5));
  if (vignetteOn) video *= vignette;

  gl_FragColor = mix(video, vec4(noise(uv * 75.0)), 0.05);
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
}
)glsl";

VCRDistortionShader::VCRDistortionShader() { _glFragmentSource = FRAGMENT_SOURCE; }

RT_REFLECT(VCRDistortionShader, "VCRDistortionShader") {
  c.constructor<>();
  EffectUniforms::reflect(c, VCRDistortionShader::FRAGMENT_SOURCE);
}
