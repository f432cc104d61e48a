// libGDX atlas text read over a small picture.
#include "tests/fuzz/AtlasFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::readAtlas(data, size, [](const auto& graphic, const std::string& description) {
    return flixel::graphics::frames::FlxAtlasFrames::fromLibGdx(graphic, description);
  });
}
