#pragma once
// A text that grows one code point at a time (UTF-8 inside). A plain value;
// by reflection it travels as its text.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Convert.h"

namespace platform::rt {
class ClassInfo;
template <class T>
class ClassBuilder;
}  // namespace platform::rt

namespace flixel::util {

class UnicodeBuffer {
 public:
  using Super = platform::rt::Object;
  static platform::rt::ClassInfo& static_class();
  static void rt_reflect(platform::rt::ClassBuilder<UnicodeBuffer>& c);

  UnicodeBuffer() = default;
  explicit UnicodeBuffer(std::string text) : _text(std::move(text)) {}

  // The text, or "" for null.
  static UnicodeBuffer _new(const std::optional<std::string>& text) { return UnicodeBuffer(text.value_or("")); }
  // A buffer holding this text followed by the character of `code`
  // (U+FFFD for a code that is no character).
  UnicodeBuffer addChar(int32_t code) const;
  const std::string& toString() const { return _text; }

 private:
  std::string _text;
};

}  // namespace flixel::util

template <>
struct platform::rt::Conv<flixel::util::UnicodeBuffer> {
  static Value to(const flixel::util::UnicodeBuffer& b) { return Value(b.toString()); }
  static flixel::util::UnicodeBuffer from(const Value& v) {
    return flixel::util::UnicodeBuffer(Conv<std::string>::from(v));
  }
};
