#pragma once
// What SharedObject::flush reports: FLUSHED once the data is on disk.
// PENDING is never returned here (writes are synchronous); it exists for
// callers that handle both answers.

#include <cstdint>

namespace platform::storage {

enum class SharedObjectFlushStatus : int32_t { FLUSHED = 0, PENDING = 1 };

}  // namespace platform::storage
