/*
 * Keeps the verbose on/off flag in one process-wide atomic, on at start, and passes lines to Trace
 * only while it is set.
 */
#include "platform/runtime/Verbose.h"

#include <atomic>

namespace platform::rt {

namespace {
std::atomic<bool>& verboseSwitch() {
  // Built on first use, so static initialisers elsewhere can already read it.
  static std::atomic<bool> on{true};
  return on;
}
}  // namespace

bool Verbose::get_on() { return verboseSwitch().load(std::memory_order_relaxed); }

bool Verbose::set_on(bool on) {
  verboseSwitch().store(on, std::memory_order_relaxed);
  return on;
}

void Verbose::write(const char* file, int line, std::string_view message) {
  if (get_on()) Trace::write(file, line, message);
}

}  // namespace platform::rt
