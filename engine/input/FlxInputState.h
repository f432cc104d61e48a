#pragma once
// The four states of a digital input. The "just" states last one step.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input {

class FlxInputState : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxInputState, platform::rt::Object)
 public:
  FlxInputState() = delete;

  static constexpr int32_t JUST_RELEASED = -1;
  static constexpr int32_t RELEASED = 0;
  static constexpr int32_t PRESSED = 1;
  static constexpr int32_t JUST_PRESSED = 2;
};

}  // namespace flixel::input
