#pragma once
// Which device of a kind a binding or an activation means, besides an index
// from 0.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::actions {

class FlxInputDeviceID : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxInputDeviceID, platform::rt::Object)
 public:
  FlxInputDeviceID() = delete;

  static constexpr int32_t ALL = -1;
  // The first device of the kind that has input now.
  static constexpr int32_t FIRST_ACTIVE = -2;
  static constexpr int32_t NONE = -3;
};

}  // namespace flixel::input::actions
