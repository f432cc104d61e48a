/*
 * Reads numbers and names out of loose text, with trailing text after a number ignored rather than
 * refused. The two number readers scan by hand for the longest prefix that fits, and the functions
 * share no state, only plain ASCII character tests. A text without a number gives NaN from one
 * reader and an empty optional from the other, so callers must test the two results differently.
 */
#include "EventValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "CoolUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace {
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

double EventValue::number(const std::string& text) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so ".5" and "5." are numbers while "." and
  // "-" are not.
  if (digits == 0) return nan;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t mark = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
    // An exponent mark without digits is given back: "2e+" ends after the 2 and reads as 2, while
    // "2e3" reads as 2000.
    if (exponent == 0) i = mark;
  }
  // Only the matched prefix goes to strtod, so it cannot read hexadecimal or "inf".
  const std::string prefix(text.substr(start, i - start));
  const double value = std::strtod(prefix.c_str(), nullptr);
  return std::isfinite(value) ? value : nan;
}

std::optional<int32_t> EventValue::integer(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // "0x" without a hexadecimal digit after it reads as the 0 before the x.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && hexDigit(text[i + 2]) >= 0) {
    base = 16;
    i += 2;
  }
  // One more than the largest int32_t, because the magnitude is gathered before the sign is
  // applied: "-2147483648" needs 2147483648 here.
  constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? hexDigit(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) break;
    any = true;
    // Capping at every digit keeps the product inside 64 bits however long the text is; a positive
    // value stuck at the cap is brought down to 2147483647 by the final clamp.
    value = std::min<int64_t>(value * base + digit, limit);
  }
  if (!any) return std::nullopt;
  if (negative) value = -value;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string EventValue::lowerTrimmed(const std::string& text) {
  std::string out = CoolUtil::trim(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

RT_REFLECT(EventValue, "EventValue") {
  using T = EventValue;
  c.staticMethod("number", &T::number);
  c.staticMethod("integer", &T::integer);
  c.staticMethod("lowerTrimmed", &T::lowerTrimmed);
}
