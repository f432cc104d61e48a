#pragma once
// A set of sides as a 32-bit mask, one hexadecimal digit per side (read from
// the left: down, up, right, left), so masks live in plain integer fields.
// Objects use it for the sides they collide on and touch and for facing.

#include <cstdint>
#include <string>

#include "engine/util/FlxDirection.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class FlxDirectionFlags : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxDirectionFlags, platform::rt::Object)
 public:
  static constexpr int32_t LEFT = FlxDirection::LEFT;
  static constexpr int32_t RIGHT = FlxDirection::RIGHT;
  static constexpr int32_t UP = FlxDirection::UP;
  static constexpr int32_t DOWN = FlxDirection::DOWN;
  static constexpr int32_t NONE = 0;
  static constexpr int32_t CEILING = UP;
  static constexpr int32_t FLOOR = DOWN;
  static constexpr int32_t WALL = LEFT | RIGHT;
  static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

  // Every side of dir is in the mask (so every mask has NONE).
  static constexpr bool has(int32_t mask, int32_t dir) { return (mask & dir) == dir; }
  static constexpr int32_t with(int32_t mask, int32_t dir) { return mask | dir; }
  static constexpr int32_t without(int32_t mask, int32_t dir) { return mask & ~dir; }
  // "NONE" for 0, else the sides present in the order L, R, U, D joined by
  // " | "; bits outside the four sides are not shown.
  static std::string toString(int32_t mask);
};

}  // namespace flixel::util
