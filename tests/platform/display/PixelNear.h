#pragma once
// Comparing pixels that smoothing, blending or colour conversion may have
// moved by a few steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace testing_pixels {

// Each colour channel of `actual` within `tolerance` of `expected`'s, and the
// alpha channel too when `withAlpha` is set.
inline ::testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance, bool withAlpha = false) {
  const int lastShift = withAlpha ? 24 : 16;
  for (int shift = 0; shift <= lastShift; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance) {
      char text[64];
      if (withAlpha)
        std::snprintf(text, sizeof text, "0x%08X is not near 0x%08X", actual, expected);
      else
        std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", actual & 0xFFFFFFu, expected & 0xFFFFFFu);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_pixels
