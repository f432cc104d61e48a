/*
 * Turns loosely typed JSON values into plain numbers and text, so the views in the header can read
 * members without checking them first.
 */
#include "animateatlas/AnimationData.h"

#include <cmath>

#include "platform/runtime/Numbers.h"

namespace animateatlas {

using platform::rt::Value;

double numberOr(const Value& v, double fallback) {
  if (v.isInt()) return v.asInt();
  if (v.isFloat()) return v.asFloat();
  return fallback;
}

int32_t intOr(const Value& v, int32_t fallback) {
  if (v.isInt()) return v.asInt();
  if (v.isFloat()) return platform::rt::toInt32(v.asFloat());
  return fallback;
}

std::optional<std::string> textOf(const Value& v) {
  if (v.isString()) return v.asString();
  if (v.isInt()) return std::to_string(v.asInt());
  if (v.isFloat()) return platform::rt::formatFloat(v.asFloat());
  return std::nullopt;
}

// Row and column become digits of the key: m(3, 0) reads "m30". An absent diagonal entry gives 1
// and any other gives 0.
double Matrix3DData::m(int row, int column) const {
  char key[4] = {'m', static_cast<char>('0' + row), static_cast<char>('0' + column), 0};
  return numberOr(get(key), row == column ? 1 : 0);
}

// NaN fails the first test and infinity the second, so callers can divide by the result.
std::optional<double> AnimationData::framerate() const {
  double rate = numberOr(RecordView(get("metadata")).get("framerate"), 0);
  if (rate > 0 && std::isfinite(rate)) return rate;
  return std::nullopt;
}

}  // namespace animateatlas
