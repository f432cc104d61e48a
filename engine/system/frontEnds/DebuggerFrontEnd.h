#pragma once
// Debugger controls. The overlay is not attached; the engine reads only the
// precision of its debug texts.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class DebuggerFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(DebuggerFrontEnd, platform::rt::Object)
 public:
  DebuggerFrontEnd() = default;

  // Decimals of floats in the engine's debug texts.
  int32_t precision = 3;
};

}  // namespace flixel::system::frontEnds
