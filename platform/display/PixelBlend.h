#pragma once
// Per-pixel arithmetic on straight (not premultiplied) 0xAARRGGBB values:
// source-over, the blend modes, colour transforms and the conversions to and
// from the premultiplied form that Cairo and the GPU use.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"

namespace platform::display {

class PixelBlend {
 public:
  // x / 255 rounded, for x in 0..65025.
  static uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
  }

  // Source over destination.
  static uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    uint32_t da = d >> 24;
    if (da == 0) return s;
    uint32_t inv = 255 - sa;
    if (da == 255) {
      auto ch = [&](int shift) {
        return div255(((s >> shift) & 255) * sa + ((d >> shift) & 255) * inv);
      };
      return 0xFF000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    uint32_t dw = div255(da * inv);
    uint32_t oa = sa + dw;
    auto ch = [&](int shift) {
      uint32_t c = (((s >> shift) & 255) * sa + ((d >> shift) & 255) * dw + oa / 2) / oa;
      return std::min<uint32_t>(c, 255);
    };
    return (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  }

  // The pixel drawn with a blend mode over the destination.
  static uint32_t blend(BlendMode mode, uint32_t s, uint32_t d);

  static bool isIdentity(const geom::ColorTransform& t) {
    return t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 && t.alphaMultiplier == 1 &&
           t.redOffset == 0 && t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0;
  }
  static uint32_t transform(uint32_t p, const geom::ColorTransform& t);

  // Straight (or already premultiplied) 0xAARRGGBB words to premultiplied
  // R, G, B, A bytes, the layout textures take; `rgba` may be `pixels`
  // itself. Every picture a screen shows passes through here once, so the
  // straight case takes no division and no branch: red and blue are scaled
  // together, one channel in each half of a word, and c * a / 255 rounded
  // (t = c * a + 127, then (t + 1 + (t >> 8)) >> 8) is exact for every
  // pair of bytes. An opaque pixel comes out as it went in.
  static void toPremultipliedRGBA(const uint32_t* pixels, size_t count, bool premultiplied, uint8_t* rgba);

  static uint32_t premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (div255(((p >> 16) & 255) * a) << 16) | (div255(((p >> 8) & 255) * a) << 8) |
           div255((p & 255) * a);
  }
  static uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [&](int shift) { return std::min<uint32_t>((((p >> shift) & 255) * 255 + a / 2) / a, 255); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  }
};

}  // namespace platform::display
