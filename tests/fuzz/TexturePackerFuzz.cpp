// TexturePacker JSON and XML descriptions read over a small picture: the
// first byte picks the reader.
#include "tests/fuzz/AtlasFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool json = data[0] & 1;
  return fuzz::readAtlas(data + 1, size - 1, [json](const auto& graphic, const std::string& description) {
    using flixel::graphics::frames::FlxAtlasFrames;
    return json ? FlxAtlasFrames::fromTexturePackerJson(graphic, platform::rt::Value(description))
                : FlxAtlasFrames::fromTexturePackerXml(graphic, description);
  });
}
