/*
 * Routes the process's trace lines into this log and back. While redirection is on, the runtime
 * calls a static sink, which finds the log through a file-wide pointer and hands it the message;
 * processTraceData packs it into one entry for advanced(), which drops it.
 */
#include "engine/system/frontEnds/LogFrontEnd.h"

#include "engine/debug/LogStyle.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::frontEnds {

using platform::rt::Trace;
using platform::rt::Value;

namespace {
// The log that redirected the traces; the sink is a plain function.
LogFrontEnd* redirectingLog = nullptr;
}  // namespace

LogFrontEnd::LogFrontEnd() {
  // The sink in force now is the one to put back.
  _standardTraceFunction = Trace::setSink(nullptr);
  // setSink returns the sink it replaces, so the current one is read by swapping in null and must
  // be put back at once.
  Trace::setSink(_standardTraceFunction);
}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
  if (redirect) {
    // The pointer is set before the sink is installed, so the first redirected line already finds
    // its log.
    redirectingLog = this;
    Trace::setSink(&LogFrontEnd::traceIntoLog);
  } else {
    if (redirectingLog == this) redirectingLog = nullptr;
    Trace::setSink(_standardTraceFunction);
  }
  return redirectTraces = redirect;
}

void LogFrontEnd::traceIntoLog(const char*, int, std::string_view message) {
  if (redirectingLog) redirectingLog->processTraceData(Value(message));
}

void LogFrontEnd::processTraceData(Value data, platform::rt::Ref<platform::rt::Record> info) {
  auto entry = platform::rt::make<platform::rt::Array>();
  entry->items.push_back(std::move(data));
  // Extra trace arguments follow the data in the same array: data "hp" with customParams [3, 4]
  // gives the entry ["hp", 3, 4]. A missing or non-array customParams adds nothing.
  if (info)
    if (auto params = info->get("customParams").asArray())
      for (auto& param : params->items) entry->items.push_back(param);
  advanced(Value(entry));
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::LogFrontEnd, "flixel.system.frontEnds.LogFrontEnd") {
  using platform::rt::Value;
  c.constructor<>();
  c.method("add", &LogFrontEnd::add);
  c.method("warn", &LogFrontEnd::warn);
  c.method("error", &LogFrontEnd::error);
  c.method("notice", &LogFrontEnd::notice);
  c.method("advanced", &LogFrontEnd::advanced, {Value(), Value(false)});
  c.method("clear", &LogFrontEnd::clear);
  c.property("redirectTraces", &LogFrontEnd::get_redirectTraces, &LogFrontEnd::set_redirectTraces,
             &LogFrontEnd::redirectTraces);
  c.method("processTraceData", &LogFrontEnd::processTraceData, {Value()});
}
