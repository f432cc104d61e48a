/*
 * Passes trace lines to one replaceable sink, which prints to standard output unless another is
 * set.
 */
#include "platform/runtime/Trace.h"

#include <cstdio>
#include <string>

namespace platform::rt {

namespace {
void consoleSink(const char* file, int line, std::string_view message) {
  // A string_view need not end in a null character, which %s relies on.
  std::string text(message);
  std::fprintf(stdout, "%s:%d: %s\n", file, line, text.c_str());
  std::fflush(stdout);
}
Trace::Sink& currentSink() {
  static Trace::Sink sink = consoleSink;
  return sink;
}
}  // namespace

void Trace::write(const char* file, int line, std::string_view message) { currentSink()(file, line, message); }

Trace::Sink Trace::setSink(Sink sink) {
  Sink old = currentSink();
  // Null selects the console again, so write can call the sink unchecked.
  currentSink() = sink ? sink : consoleSink;
  return old;
}

}  // namespace platform::rt
