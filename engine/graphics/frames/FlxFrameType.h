#pragma once
// Whether a frame has pixels to draw (REGULAR) or only a size (EMPTY).

#include <cstdint>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::graphics::frames {

class FlxFrameType : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxFrameType, platform::rt::Object)
 public:
  FlxFrameType() = delete;

  static constexpr int32_t REGULAR = 0;
  static constexpr int32_t EMPTY = 2;
};

}  // namespace flixel::graphics::frames
