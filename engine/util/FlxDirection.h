#pragma once
// One side as a single bit; the same bits as FlxDirectionFlags.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class FlxDirection : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxDirection, platform::rt::Object)
 public:
  static constexpr int32_t LEFT = 0x0001;
  static constexpr int32_t RIGHT = 0x0010;
  static constexpr int32_t UP = 0x0100;
  static constexpr int32_t DOWN = 0x1000;

  // "L", "R", "U" or "D"; no text for any other value, combinations included.
  static std::optional<std::string> toString(int32_t direction);
};

}  // namespace flixel::util
