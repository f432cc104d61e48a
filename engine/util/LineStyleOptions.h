#pragma once
// How an outline is drawn; every field may be absent. The drawing utilities
// write their defaults into the record they are given.

#include <cstdint>
#include <optional>

#include "engine/util/FlxColor.h"
#include "platform/runtime/Reflect.h"

namespace flixel::util {

class LineStyleOptions : public platform::rt::Object {
  RT_DECLARE_CLASS(LineStyleOptions, platform::rt::Object)
 public:
  LineStyleOptions() = default;

  std::optional<double> thickness;
  // Its alpha byte is the outline's alpha.
  std::optional<FlxColor> color;
  std::optional<bool> pixelHinting;
  // The display kit's line scale mode, caps and joint styles, by value.
  std::optional<int32_t> scaleMode;
  std::optional<int32_t> capsStyle;
  std::optional<int32_t> jointStyle;
  std::optional<double> miterLimit;
};

}  // namespace flixel::util
