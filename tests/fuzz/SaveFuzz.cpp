// The save file decoder, and the encoder on whatever it decodes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/Error.h"
#include "platform/runtime/Error.h"
#include "platform/storage/SharedObject.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::storage::SharedObject;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::rt::Ref<platform::rt::Record> record;
  // Just the decode is guarded: refusing the input is a normal result, while an error from the
  // encoder below escapes as a finding.
  try {
    record = SharedObject::decode(text);
  } catch (const platform::rt::Error&) {
    return 0;
  }
  std::string written = SharedObject::encode(record);
  // Texts are compared rather than records, and against the first encoding, since the input itself
  // may spell the same data differently.
  if (SharedObject::encode(SharedObject::decode(written)) != written) __builtin_trap();
  return 0;
}
