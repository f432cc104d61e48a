#pragma once
// A text alignment held as its name ("left", "center", "right",
// "justify"), with the conversions to and from the platform's alignment.
// Unknown names read as left.

#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/text/TextFormatAlign.h"

namespace flixel::text {

class FlxTextAlign : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxTextAlign, platform::rt::Object)
 public:
  FlxTextAlign() = delete;

  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* JUSTIFY = "justify";

  static platform::text::TextFormatAlign toOpenFL(const std::optional<std::string>& align);
  static std::string fromOpenFL(const std::optional<platform::text::TextFormatAlign>& align);
};

}  // namespace flixel::text
