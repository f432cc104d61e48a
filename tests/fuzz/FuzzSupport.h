#pragma once
// Shared set-up for the fuzz targets: the start-up pass once, quiet traces,
// and the one rule every target checks: a bad input gives the project's
// error, never a crash, a hang or another exception type.

#include <string_view>

#include "platform/runtime/StaticInit.h"
#include "platform/runtime/Trace.h"

// A target built against the platform layer alone may name its pass.
#ifndef DV_FUZZ_STATIC_INIT
#define DV_FUZZ_STATIC_INIT game_static_init
#endif

namespace fuzz {

inline void quietTrace(const char*, int, std::string_view) {}

// The layer's pass is an argument, named where the target calls this: the
// replay program links targets of every layer, and an inline function whose
// body named a different pass in each file would still be one function to
// the linker, which keeps whichever copy it likes.
inline void startOnce(void (*pass)()) {
  static bool started = [pass] {
    pass();
    platform::rt::Trace::setSink(quietTrace);
    return true;
  }();
  (void)started;
}

}  // namespace fuzz
