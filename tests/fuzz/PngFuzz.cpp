// PNG decoding of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/display/BitmapData.h"
#include "platform/display/Error.h"
#include "platform/display/PngCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  // Only the display layer's error counts as a refusal; any other exception type leaves the
  // function and is reported.
  try {
    auto image = platform::display::PngCodec::decode(std::span<const uint8_t>(data, size),
                                                     platform::display::BitmapData::MAX_SIZE);
    // Both sides are widened before multiplying, so a large picture's pixel count isn't cut to 32
    // bits.
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
  } catch (const platform::display::Error&) {
  }
  return 0;
}
