// Colour text ("#RRGGBB", "0xAARRGGBB", names) into colours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/util/FlxColor.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  // Built from pointer and length, so NUL bytes stay in the text.
  std::string text(reinterpret_cast<const char*>(data), size);
  // Only the runtime's own error counts as rejected text; any other exception ends the run.
  try {
    (void)flixel::util::FlxColor::fromString(text);
  } catch (const platform::rt::Error&) {
  }
  return 0;
}
