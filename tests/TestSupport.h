#pragma once
// Helpers every test program shares: trace capture, the message of a thrown
// error and colours as hexadecimal text. A test file names them with a
// using-declaration, so files compiled together never define them twice.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

namespace testsupport {

inline std::vector<std::string>& traces() {
  static std::vector<std::string> lines;
  return lines;
}
inline void captureTrace(const char*, int, std::string_view message) { traces().emplace_back(message); }

// Trace lines go to traces() while it lives.
struct TraceCapture {
  TraceCapture() {
    traces().clear();
    previous = platform::rt::Trace::setSink(&captureTrace);
  }
  ~TraceCapture() { platform::rt::Trace::setSink(previous); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  platform::rt::Trace::Sink previous = nullptr;
};

// A sink that drops every line.
inline void quietTrace(const char*, int, std::string_view) {}

// The message of the error `action` throws; "" when it throws none.
inline std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::rt::Error& e) {
    return e.what();
  }
  return "";
}

// A colour as eight hexadecimal digits, for readable pixel assertions.
inline std::string hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

}  // namespace testsupport
