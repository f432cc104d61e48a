// JSON text into values, and what parses written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::rt::Value value;
  try {
    value = platform::rt::Json::parse(text);
  } catch (const platform::rt::Error&) {
    return 0;
  }
  // Whatever reads must write and read back: an error thrown from here on
  // escapes and is reported as a finding. After one pass (-0 becomes 0,
  // 2.0 becomes 2) the text stays the same.
  std::string once = platform::rt::Json::stringify(platform::rt::Json::parse(platform::rt::Json::stringify(value)));
  if (platform::rt::Json::stringify(platform::rt::Json::parse(once)) != once) __builtin_trap();
  return 0;
}
