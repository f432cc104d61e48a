#pragma once
// How the built-in chart events read their two text values: a number is
// the decimal number the text starts with (not-a-number otherwise), an
// integer the whole number it starts with, decimal or hexadecimal after
// "0x" (never octal), and names are compared lower-cased and trimmed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class EventValue : public platform::rt::Object {
  RT_DECLARE_CLASS(EventValue, platform::rt::Object)
 public:
  EventValue() = delete;

  // The decimal number at the start of the text (blanks skipped, the rest
  // ignored); NaN when it starts with none. Hexadecimal, "inf" and "nan"
  // texts read as NaN too, and so does a number too large for a double:
  // an event's value is never infinite.
  static double number(const std::string& text);
  // The whole number at the start of the text (blanks and one sign
  // skipped), decimal or hexadecimal after "0x"/"0X"; none when it starts
  // with no digit. Values beyond 32 bits are clamped.
  static std::optional<int32_t> integer(const std::string& text);
  // Blanks (characters 9 to 13 and 32) off both ends, ASCII letters lower-cased.
  static std::string lowerTrimmed(const std::string& text);
};
