#pragma once
// One recorded mouse frame: the global position in game pixels, the left
// button's input state and the wheel.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::replay {

class MouseRecord : public platform::rt::Object {
  RT_DECLARE_CLASS(MouseRecord, platform::rt::Object)
 public:
  MouseRecord(int32_t x = 0, int32_t y = 0, int32_t button = 0, int32_t wheel = 0)
      : x(x), y(y), button(button), wheel(wheel) {}

  int32_t x;
  int32_t y;
  int32_t button;
  int32_t wheel;
};

}  // namespace flixel::system::replay
