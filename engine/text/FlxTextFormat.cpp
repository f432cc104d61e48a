/*
 * Builds a platform text format from optional attributes and keeps a border colour beside it, then
 * exposes both to reflection.
 */
#include "engine/text/FlxTextFormat.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::text {

// An omitted font colour stays unset in the format, whereas an omitted border colour becomes
// 0x00000000 and can't be told from an explicit zero.
FlxTextFormat::FlxTextFormat(std::optional<Color> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                             std::optional<Color> borderColorA)
    : borderColor(borderColorA.value_or(Color(0x00000000u))),
      format(platform::rt::make<platform::text::TextFormat>(
          std::nullopt, std::nullopt,
          fontColor ? std::optional<uint32_t>(fontColor->bits()) : std::nullopt, bold, italic)) {}

// Writes into the referenced format object, so other holders of that reference see the new
// leading.
int32_t FlxTextFormat::set_leading(int32_t value) {
  format->leading = value;
  return value;
}

}  // namespace flixel::text

RT_REFLECT(flixel::text::FlxTextFormat, "flixel.text.FlxTextFormat") {
  using platform::rt::Value;
  using F = flixel::text::FlxTextFormat;
  const Value none;
  c.constructor<std::optional<flixel::util::FlxColor>, std::optional<bool>, std::optional<bool>,
                std::optional<flixel::util::FlxColor>>({none, none, none, none});
  c.property("leading", &F::get_leading, &F::set_leading);
  c.field("borderColor", &F::borderColor);
  c.field("format", &F::format);
}
