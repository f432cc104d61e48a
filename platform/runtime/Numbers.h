#pragma once
// Number conversions shared by the whole system. Engine code converts floats
// to integers only through these: a plain static_cast of an out-of-range
// double is undefined behaviour.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::rt {

// Truncates toward zero; beyond the 32-bit range keeps the low 32 bits of the
// 64-bit truncation; NaN gives -2147483648.
int32_t toInt32(double value) noexcept;

// floor(x + 0.5), the rounding used everywhere in the engine.
double roundHalfUp(double value) noexcept;
int32_t roundToInt(double value) noexcept;

// Equality for the value types' floats (difference below 0.0000001).
bool floatEquals(double a, double b) noexcept;

// "%.15g" text of a float; "NaN", "Infinity" and "-Infinity" for the rest.
std::string formatFloat(double value);

// Integer remainder and division that throw "Mod by 0 Error." on zero.
int32_t imod(int32_t a, int32_t b);
int32_t idiv(int32_t a, int32_t b);
// Float remainder with the sign of the dividend (fmod).
double fmod(double a, double b) noexcept;

// Integer prefix parse: optional white space, sign, "0x" hex, stops at the
// first non-digit; no digits at all gives nullopt.
std::optional<int32_t> parseInt(std::string_view text) noexcept;
// Float prefix parse; NaN when the text starts with no number.
double parseFloat(std::string_view text) noexcept;

}  // namespace platform::rt
