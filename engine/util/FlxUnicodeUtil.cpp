/*
 * Walks UTF-8 bytes as code points, with decodeAt as the single place that decides where a
 * sequence ends. Counting, slicing and lookup all step by the size it returns, so they agree on
 * malformed text too. Positions are found by scanning from the front, so cost grows with the
 * index.
 */
#include "engine/util/FlxUnicodeUtil.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

namespace {
constexpr int32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Byte offset of code point `index`, or the text's size when it has fewer.
size_t offsetOf(std::string_view text, int32_t index) {
  size_t pos = 0;
  for (int32_t i = 0; i < index && pos < text.size(); ++i) pos += FlxUnicodeUtil::decodeAt(text, pos).size;
  return pos;
}
}  // namespace

// Needs pos below text.size(). The size returned is at least 1 and stays within the text, so
// scanning loops advance and end.
FlxUnicodeUtil::Decoded FlxUnicodeUtil::decodeAt(std::string_view text, size_t pos) {
  auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  size_t size;
  int32_t code, min;
  // Leads C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so they
  // fall through to the replacement.
  if (lead >= 0xC2 && lead <= 0xDF) size = 2, code = lead & 0x1F, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) size = 3, code = lead & 0x0F, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) size = 4, code = lead & 0x07, min = 0x10000;
  else return {kReplacement, 1};
  // Only the lead is consumed, so the bytes after it are decoded on their own: a text cut to E2 82
  // counts as two code points.
  if (pos + size > text.size()) return {kReplacement, 1};
  for (size_t i = 1; i < size; ++i) {
    auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!isContinuation(byte)) return {kReplacement, 1};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {kReplacement, 1};
  return {code, size};
}

std::string FlxUnicodeUtil::encode(int32_t code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  auto u = static_cast<uint32_t>(code);
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // U+00E9 splits into 3 and 0x29, giving C3 A9.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

int32_t FlxUnicodeUtil::uLength(std::string_view text) {
  int32_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += decodeAt(text, pos).size) ++count;
  return count;
}

bool FlxUnicodeUtil::uEquals(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Two present texts are compared byte by byte, without decoding or normalization.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

std::string FlxUnicodeUtil::uSub(std::string_view text, int32_t start, int32_t length) {
  int32_t total = uLength(text);
  // With 5 code points, -3 becomes 2 and -9 is held at 0.
  if (start < 0) start = std::max(0, start + total);
  if (length < 0) length += total;
  if (length <= 0 || start >= total) return "";
  size_t begin = offsetOf(text, start);
  // The count restarts at begin, and a length beyond the remaining text stops at its end.
  size_t end = begin + offsetOf(text.substr(begin), length);
  return std::string(text.substr(begin, end - begin));
}

std::optional<int32_t> FlxUnicodeUtil::uCharCodeAt(std::string_view text, int32_t index) {
  if (index < 0) return std::nullopt;
  size_t pos = offsetOf(text, index);
  // offsetOf gives the size for an index too large, where decodeAt must not read.
  if (pos >= text.size()) return std::nullopt;
  return decodeAt(text, pos).code;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxUnicodeUtil, "flixel.util.FlxUnicodeUtil") {
  c.staticMethod("uLength", +[](std::string text) { return FlxUnicodeUtil::uLength(text); });
  c.staticMethod("uEquals", &FlxUnicodeUtil::uEquals);
  c.staticMethod("uSub",
                 +[](std::string text, int32_t start, int32_t length) { return FlxUnicodeUtil::uSub(text, start, length); });
  c.staticMethod("uCharCodeAt",
                 +[](std::string text, int32_t index) { return FlxUnicodeUtil::uCharCodeAt(text, index); });
}
