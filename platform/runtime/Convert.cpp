/*
 * Turns booleans, numbers and text into an int or float for CoercingConversion, giving 0 for kinds
 * it does not list. Text first passes through numberPrefix, which decides what strtod may see:
 * "0x1F" is cut to "0" and "inf" to nothing, though strtod alone would accept both.
 */
#include "platform/runtime/Convert.h"

#include <cctype>
#include <string>

#include "platform/runtime/Numbers.h"

namespace platform::rt {

namespace {
// The longest prefix of `text` (after blanks) that reads as a decimal number:
// sign, digits, and for floats a fraction and exponent. Empty without digits.
std::string numberPrefix(const std::string& text, bool allowFraction) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  auto digits = [&] {
    size_t from = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - from;
  };
  size_t count = digits();
  if (allowFraction && i < text.size() && text[i] == '.') {
    ++i;
    // Digits on either side of the point are enough: ".5" and "5." both count one digit, while a
    // lone "." counts none and is rejected below.
    count += digits();
  }
  if (count == 0) return {};
  if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t mark = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark without digits is given back: "2e+" returns to the 'e' and leaves "2".
    if (digits() == 0) i = mark;
  }
  return text.substr(start, i - start);
}
}  // namespace

double CoercingConversion::toFloat(const Value& v) {
  if (v.isNumber()) return v.asFloat();
  if (v.isBool()) return v.asBool() ? 1.0 : 0.0;
  if (v.isString()) {
    std::string prefix = numberPrefix(v.asString(), true);
    return prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
  }
  return 0.0;
}

int32_t CoercingConversion::toInt(const Value& v) {
  if (v.isInt()) return v.asInt();
  if (v.isFloat()) return toInt32(v.asFloat());
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (v.isString()) {
    // Without fractions the scan stops at a point or an 'e', so "1e3" gives 1 here but 1000 in
    // toFloat.
    std::string prefix = numberPrefix(v.asString(), false);
    return prefix.empty() ? 0 : toInt32(std::strtod(prefix.c_str(), nullptr));
  }
  return 0;
}

}  // namespace platform::rt
