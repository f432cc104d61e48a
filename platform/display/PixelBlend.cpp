/*
 * Combines, recolours and converts packed pixels with functions that share no state. A blend first
 * settles in integers the modes that need no per-channel formula: source-over and the two that
 * only rescale the destination's alpha. The rest run in floating point, where channelBlend colours
 * the overlap and toByte rounds back to a byte.
 */
#include "platform/display/PixelBlend.h"

#include <cmath>

namespace platform::display {

namespace {

// Works on straight channel values in 0..1. HARDLIGHT and OVERLAY are one formula with the roles
// swapped: the source picks the half in the first, the destination in the second. An unlisted mode
// yields the source colour, which makes the mix in blend plain source-over.
double channelBlend(BlendMode mode, double cs, double cd) {
  switch (mode) {
    case BlendMode::ADD: return std::min(1.0, cs + cd);
    case BlendMode::SUBTRACT: return std::max(0.0, cd - cs);
    case BlendMode::MULTIPLY: return cs * cd;
    case BlendMode::SCREEN: return cs + cd - cs * cd;
    case BlendMode::LIGHTEN: return std::max(cs, cd);
    case BlendMode::DARKEN: return std::min(cs, cd);
    case BlendMode::DIFFERENCE: return std::fabs(cs - cd);
    case BlendMode::INVERT: return 1.0 - cd;
    case BlendMode::HARDLIGHT: return cs <= 0.5 ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd);
    case BlendMode::OVERLAY: return cd <= 0.5 ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd);
    default: return cs;
  }
}

uint32_t toByte(double v) {
  // Negated so that NaN gives 0 too instead of reaching lround.
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint32_t>(std::lround(v));
}

}  // namespace

uint32_t PixelBlend::blend(BlendMode mode, uint32_t s, uint32_t d) {
  switch (mode) {
    case BlendMode::NORMAL:
    case BlendMode::LAYER:
    case BlendMode::SHADER: return over(s, d);
    case BlendMode::ERASE: {
      // Cuts the destination's alpha where the source is opaque.
      uint32_t a = div255((d >> 24) * (255 - (s >> 24)));
      return a == 0 ? 0 : (a << 24) | (d & 0xFFFFFF);
    }
    case BlendMode::ALPHA: {
      // Keeps the destination's colour under the source's alpha.
      uint32_t a = div255((d >> 24) * (s >> 24));
      return a == 0 ? 0 : (a << 24) | (d & 0xFFFFFF);
    }
    default: break;
  }
  uint32_t sa8 = s >> 24;
  if (sa8 == 0) return d;
  // The source alpha is above 0 from here on, so ao is as well and can be divided by.
  double as = sa8 / 255.0, ad = (d >> 24) / 255.0;
  double ao = as + ad * (1 - as);
  uint32_t out = toByte(ao * 255) << 24;
  for (int shift = 16; shift >= 0; shift -= 8) {
    double cs = ((s >> shift) & 255) / 255.0, cd = ((d >> shift) & 255) / 255.0;
    // Source alone, overlap, destination alone. MULTIPLY of 0xFF808080 over 0xFF404040 leaves just
    // the overlap: 128 * 64 / 255 = 32.1, so 0x20.
    double co = as * (1 - ad) * cs + as * ad * channelBlend(mode, cs, cd) + (1 - as) * ad * cd;
    out |= toByte(co / ao * 255) << shift;
  }
  return out;
}

uint32_t PixelBlend::transform(uint32_t p, const geom::ColorTransform& t) {
  using geom::ColorTransform;
  auto a = static_cast<uint32_t>(ColorTransform::applyChannel(static_cast<int32_t>(p >> 24), t.alphaMultiplier, t.alphaOffset));
  auto r = static_cast<uint32_t>(ColorTransform::applyChannel(static_cast<int32_t>((p >> 16) & 255), t.redMultiplier, t.redOffset));
  auto g = static_cast<uint32_t>(ColorTransform::applyChannel(static_cast<int32_t>((p >> 8) & 255), t.greenMultiplier, t.greenOffset));
  auto b = static_cast<uint32_t>(ColorTransform::applyChannel(static_cast<int32_t>(p & 255), t.blueMultiplier, t.blueOffset));
  // Packed without masks, so applyChannel must return 0..255.
  return (a << 24) | (r << 16) | (g << 8) | b;
}

void PixelBlend::toPremultipliedRGBA(const uint32_t* pixels, size_t count, bool premultiplied, uint8_t* rgba) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    uint32_t rb = p & 0x00FF00FFu;  // red in bits 16..23, blue in 0..7
    uint32_t g = (p >> 8) & 0xFFu;
    if (!premultiplied) {
      // A half never carries into its neighbour: 255 * 255 + 127 + 1 + 254 = 65407 still fits 16
      // bits. For c = 200, a = 128: t = 25727, then (25727 + 1 + 100) >> 8 = 100.
      const uint32_t trb = rb * a + 0x007F007Fu;
      rb = ((trb + 0x00010001u + ((trb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      const uint32_t tg = g * a + 127;
      g = (tg + 1 + (tg >> 8)) >> 8;
    }
    rgba[i * 4 + 0] = static_cast<uint8_t>(rb >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(g);
    rgba[i * 4 + 2] = static_cast<uint8_t>(rb);
    rgba[i * 4 + 3] = static_cast<uint8_t>(a);
  }
}

}  // namespace platform::display
