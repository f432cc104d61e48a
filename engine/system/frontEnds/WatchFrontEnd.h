#pragma once
// The debugger's watch list. It is not attached: watches are accepted and dropped.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class WatchFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(WatchFrontEnd, platform::rt::Object)
 public:
  WatchFrontEnd() = default;

  void add(platform::rt::Value, std::string, std::string = "") {}
  void remove(platform::rt::Value, std::string) {}
  void addQuick(std::string, platform::rt::Value) {}
  void removeQuick(std::string) {}
  void addMouse() {}
  void removeMouse() {}
  void addExpression(std::string, std::string = "") {}
  void removeExpression(std::string) {}
};

}  // namespace flixel::system::frontEnds
