#pragma once
// Channel flags for BitmapData::copyChannel.

#include <cstdint>

namespace platform::display {

class BitmapDataChannel {
 public:
  static constexpr int32_t RED = 1;
  static constexpr int32_t GREEN = 2;
  static constexpr int32_t BLUE = 4;
  static constexpr int32_t ALPHA = 8;
};

}  // namespace platform::display
