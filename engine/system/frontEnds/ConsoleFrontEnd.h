#pragma once
// The debugger console. It is not attached.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class ConsoleFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(ConsoleFrontEnd, platform::rt::Object)
 public:
  ConsoleFrontEnd() = default;
};

}  // namespace flixel::system::frontEnds
