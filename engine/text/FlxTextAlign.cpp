/*
 * Maps alignment names to the platform's enum and back, holding no state, and registers the names
 * and both conversions for reflection.
 */
#include "engine/text/FlxTextAlign.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::text {

using platform::text::TextFormatAlign;

TextFormatAlign FlxTextAlign::toOpenFL(const std::optional<std::string>& align) {
  if (!align) return TextFormatAlign::LEFT;
  // Compares contents, case included: "center" gives CENTER, while "Center" matches nothing and
  // ends as LEFT.
  if (*align == CENTER) return TextFormatAlign::CENTER;
  if (*align == JUSTIFY) return TextFormatAlign::JUSTIFY;
  if (*align == RIGHT) return TextFormatAlign::RIGHT;
  return TextFormatAlign::LEFT;
}

std::string FlxTextAlign::fromOpenFL(const std::optional<TextFormatAlign>& align) {
  if (!align) return LEFT;
  switch (*align) {
    case TextFormatAlign::CENTER: return CENTER;
    case TextFormatAlign::JUSTIFY: return JUSTIFY;
    case TextFormatAlign::RIGHT: return RIGHT;
    // Takes LEFT and any value not listed above, so an unlisted alignment becomes "left" and does
    // not survive a round trip.
    default: return LEFT;
  }
}

}  // namespace flixel::text

RT_REFLECT(flixel::text::FlxTextAlign, "flixel.text.FlxTextAlign") {
  using platform::rt::Value;
  using A = flixel::text::FlxTextAlign;
  c.constant("LEFT", Value(A::LEFT));
  c.constant("CENTER", Value(A::CENTER));
  c.constant("RIGHT", Value(A::RIGHT));
  c.constant("JUSTIFY", Value(A::JUSTIFY));
  c.staticMethod("toOpenFL", &A::toOpenFL);
  c.staticMethod("fromOpenFL", &A::fromOpenFL);
}
