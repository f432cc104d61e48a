// JSON text into values, and what parses written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::rt::Value value;
  try {
    value = platform::rt::Json::parse(text);
  } catch (const platform::rt::Error&) {
    return 0;
  }
  // Whatever reads must write, and read back the same.
  std::string written = platform::rt::Json::stringify(value);
  if (platform::rt::Json::stringify(platform::rt::Json::parse(written)) != written) __builtin_trap();
  return 0;
}
