#pragma once
// The short label of a key code that the key-binding options show: fixed
// labels for the keys whose engine name is long or a symbol, else the
// engine's name with only its first letter in upper case, "---" for a code
// the engine does not name.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class InputFormatter : public platform::rt::Object {
  RT_DECLARE_CLASS(InputFormatter, platform::rt::Object)
 public:
  InputFormatter() = delete;

  static std::string getKeyName(int32_t key);
};
