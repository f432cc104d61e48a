#pragma once
// The debugger log. No log window is attached: entries handed to it are
// neither shown nor kept, whatever their style. It can swallow the process's
// trace lines (redirectTraces) and give them back.

#include "engine/debug/LogStyle.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class LogFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(LogFrontEnd, platform::rt::Object)
 public:
  LogFrontEnd();

  void add(platform::rt::Value) {}
  void warn(platform::rt::Value) {}
  void error(platform::rt::Value) {}
  void notice(platform::rt::Value) {}
  void advanced(platform::rt::Value, const platform::rt::Ref<flixel::system::debug::LogStyle>& = nullptr,
                bool = false) {}
  void clear() {}

  bool get_redirectTraces() const { return redirectTraces; }
  // On: every trace line goes to processTraceData; off: the standard sink is back.
  bool set_redirectTraces(bool redirect);
  // The trace's data and the position record's "customParams", as one entry.
  void processTraceData(platform::rt::Value data, platform::rt::Ref<platform::rt::Record> info = nullptr);

 private:
  static void traceIntoLog(const char* file, int line, std::string_view message);

  bool redirectTraces = false;
  platform::rt::Trace::Sink _standardTraceFunction = nullptr;
};

}  // namespace flixel::system::frontEnds
