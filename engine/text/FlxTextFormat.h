#pragma once
// The look of a range of a text sprite's text: colour, bold and italic in a
// platform format (its other fields unset), and the colour the range's
// characters take in the border passes.

#include <cstdint>
#include <optional>

#include "engine/util/FlxColor.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/text/TextFormat.h"

namespace flixel::text {

class FlxTextFormat : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxTextFormat, platform::rt::Object)
 public:
  using Color = flixel::util::FlxColor;

  explicit FlxTextFormat(std::optional<Color> fontColor = std::nullopt, std::optional<bool> bold = std::nullopt,
                         std::optional<bool> italic = std::nullopt, std::optional<Color> borderColor = std::nullopt);

  // Writes through to the format's line spacing.
  int32_t get_leading() const { return format->leading.value_or(0); }
  int32_t set_leading(int32_t value);

  Color borderColor;
  platform::rt::Ref<platform::text::TextFormat> format;
};

}  // namespace flixel::text
