#pragma once
// The debugger log. It is not attached: messages handed to it are dropped.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class LogFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(LogFrontEnd, platform::rt::Object)
 public:
  LogFrontEnd() = default;

  void add(platform::rt::Value) {}
  void warn(platform::rt::Value) {}
  void error(platform::rt::Value) {}
  void notice(platform::rt::Value) {}
  void clear() {}
};

}  // namespace flixel::system::frontEnds
