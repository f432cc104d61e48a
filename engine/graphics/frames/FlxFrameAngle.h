#pragma once
// How a frame's region lies turned in its bitmap: 0, or a quarter turn either
// way (90 clockwise on screen, -90 the other way).

#include <cstdint>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::graphics::frames {

class FlxFrameAngle : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxFrameAngle, platform::rt::Object)
 public:
  FlxFrameAngle() = delete;

  static constexpr int32_t ANGLE_0 = 0;
  static constexpr int32_t ANGLE_90 = 90;
  static constexpr int32_t ANGLE_NEG_90 = -90;
};

}  // namespace flixel::graphics::frames
