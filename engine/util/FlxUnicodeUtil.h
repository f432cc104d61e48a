#pragma once
// Length, comparison, substrings and character codes of UTF-8 texts counted
// in Unicode code points instead of bytes. A byte that starts no valid
// sequence counts as one code point of its own (read as U+FFFD).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class FlxUnicodeUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxUnicodeUtil, platform::rt::Object)
 public:
  static int32_t uLength(std::string_view text);
  // Both null: true; one null: false; else the texts compared.
  static bool uEquals(const std::optional<std::string>& a, const std::optional<std::string>& b);
  // A negative start or length counts from the end; a start at or past the
  // end, or a length that ends up 0 or below, gives "".
  static std::string uSub(std::string_view text, int32_t start, int32_t length);
  // Null for an index below 0 or past the end.
  static std::optional<int32_t> uCharCodeAt(std::string_view text, int32_t index);

  // The code point starting at byte `pos` and the byte length of its
  // sequence (1 for a byte that starts no valid sequence).
  struct Decoded {
    int32_t code;
    size_t size;
  };
  static Decoded decodeAt(std::string_view text, size_t pos);
  // UTF-8 of a code point; U+FFFD for a surrogate or a value outside Unicode.
  static std::string encode(int32_t code);
};

}  // namespace flixel::util
