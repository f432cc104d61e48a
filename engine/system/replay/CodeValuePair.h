#pragma once
// One recorded key: its code and its input state.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::replay {

class CodeValuePair : public platform::rt::Object {
  RT_DECLARE_CLASS(CodeValuePair, platform::rt::Object)
 public:
  CodeValuePair(int32_t code = 0, int32_t value = 0) : code(code), value(value) {}

  int32_t code;
  int32_t value;
};

}  // namespace flixel::system::replay
