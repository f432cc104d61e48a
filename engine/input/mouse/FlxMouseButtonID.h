/*
 * Names the three buttons by negative numbers, which FlxMouse gives its buttons and
 * FlxMouseButton::getByID maps back to them.
 */
#pragma once
// The mouse buttons' identifiers.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::mouse {

class FlxMouseButtonID : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxMouseButtonID, platform::rt::Object)
 public:
  FlxMouseButtonID() = delete;

  static constexpr int32_t LEFT = -1;
  static constexpr int32_t MIDDLE = -2;
  static constexpr int32_t RIGHT = -3;
};

}  // namespace flixel::input::mouse
