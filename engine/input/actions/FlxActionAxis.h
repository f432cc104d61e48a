#pragma once
// Which axes an analog binding's trigger test looks at.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::actions {

class FlxActionAxis : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxActionAxis, platform::rt::Object)
 public:
  FlxActionAxis() = delete;

  static constexpr int32_t X_AXIS = 0;
  static constexpr int32_t Y_AXIS = 1;
  // Each axis must pass.
  static constexpr int32_t BOTH_AXES = 2;
  // Either may pass; the default of every analog binding.
  static constexpr int32_t EITHER_AXIS = 3;
};

}  // namespace flixel::input::actions
