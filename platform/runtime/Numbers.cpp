#include "platform/runtime/Numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/runtime/Error.h"

namespace platform::rt {

int32_t toInt32(double value) noexcept {
  if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
  double t = std::trunc(value);
  if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
  // Beyond 64 bits the truncation overflows to INT64_MIN, whose low 32 bits
  // are zero; infinities land here too.
  if (!(std::fabs(t) < 9.2233720368547758e18)) return 0;
  auto wide = static_cast<int64_t>(t);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

double roundHalfUp(double value) noexcept { return std::floor(value + 0.5); }

int32_t roundToInt(double value) noexcept { return toInt32(roundHalfUp(value)); }

bool floatEquals(double a, double b) noexcept { return std::fabs(a - b) <= 0.0000001; }

std::string formatFloat(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

int32_t imod(int32_t a, int32_t b) {
  if (b == 0) throw Error("Mod by 0 Error.");
  if (b == -1) return 0;  // INT_MIN % -1 traps on x86
  return a % b;
}

int32_t idiv(int32_t a, int32_t b) {
  if (b == 0) throw Error("Division by 0 Error.");
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

double fmod(double a, double b) noexcept { return std::fmod(a, b); }

// "0x" counts only at the very start of the text: after a blank or a sign
// the number is decimal, so "-0x10" reads as 0.
std::optional<int32_t> parseInt(std::string_view text) noexcept {
  size_t i = 0;
  bool negative = false;
  int base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  } else {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  }
  uint64_t acc = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    int digit;
    char c = text[i];
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    any = true;
    acc = (acc * base + digit) & 0xFFFFFFFFull;  // wraps like a 32-bit accumulator
  }
  if (!any) return std::nullopt;
  auto bits = static_cast<uint32_t>(acc);
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

double parseFloat(std::string_view text) noexcept {
  std::string s(text);
  const char* begin = s.c_str();
  while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // Refuse the hex, "inf" and "nan" forms strtod accepts: a plain decimal only.
  const char* p = begin;
  if (*p == '+' || *p == '-') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p)) &&
      !(*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))))
    return std::numeric_limits<double>::quiet_NaN();
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return *begin == '-' ? -0.0 : 0.0;
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

}  // namespace platform::rt
