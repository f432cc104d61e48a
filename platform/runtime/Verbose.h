#pragma once
// Trace lines that only say what went as expected (a tempo map built, a
// script loaded, the first frame's time). The game's entry turns them off
// unless "--verbose" or DRUMVALE_VERBOSE asks for them, so a player's
// console carries only real faults; programs that never pass through it
// (tests, tools) keep them on.

#include <string_view>

#include "platform/runtime/Trace.h"

namespace platform::rt {

class Verbose {
 public:
  static bool get_on();
  static bool set_on(bool on);
  // A trace line, written only while verbose lines are on.
  static void write(const char* file, int line, std::string_view message);
};

}  // namespace platform::rt

// The message is only built when it will be shown.
#define RT_VERBOSE(message)                                                                           \
  do {                                                                                                \
    if (::platform::rt::Verbose::get_on()) ::platform::rt::Verbose::write(__FILE__, __LINE__, (message)); \
  } while (0)
