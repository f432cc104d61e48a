#pragma once
// Trace lines "source:line: message" on the console.

#include <string_view>

namespace platform::rt {

class Trace {
 public:
  static void write(const char* file, int line, std::string_view message);
  // Tests capture trace output by swapping the sink.
  using Sink = void (*)(const char* file, int line, std::string_view message);
  static Sink setSink(Sink sink);
};

}  // namespace platform::rt

#define RT_TRACE(message) ::platform::rt::Trace::write(__FILE__, __LINE__, (message))
