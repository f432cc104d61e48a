#pragma once
// The debugger console. It is not attached: registrations are accepted and
// dropped, and the two flags are kept for callers only.

#include <string>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class ConsoleFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(ConsoleFrontEnd, platform::rt::Object)
 public:
  ConsoleFrontEnd() = default;

  void registerFunction(std::string, platform::rt::Callable) {}
  void registerObject(std::string, platform::rt::Value) {}
  void registerClass(platform::rt::Value) {}
  void registerEnum(platform::rt::Value) {}

  bool autoPause = true;
  bool stepAfterCommand = true;
};

}  // namespace flixel::system::frontEnds
