#pragma once
// Reading the chart editor's records, which stay the parsed tree: a note is
// [time, lane, sustain, type], an event group [time, [[name, value 1,
// value 2], ...]]. A missing element reads as none, and none (or text, or
// NaN) read as a number counts as 0.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace editors {

// Element i of a chart record; none past its end.
inline platform::rt::Value chartElement(const platform::rt::Ref<platform::rt::Array>& record, size_t i) {
  return record && i < record->items.size() ? record->items[i] : platform::rt::Value();
}

inline double chartNumber(const platform::rt::Value& v) {
  if (!v.isNumber()) return 0;
  const double d = v.asFloat();
  return std::isnan(d) ? 0 : d;
}

inline double chartTime(const platform::rt::Ref<platform::rt::Array>& record) {
  return chartNumber(chartElement(record, 0));
}

// A note record has a third element; an event group has two.
inline bool isChartNote(const platform::rt::Ref<platform::rt::Array>& record) {
  return record && record->items.size() > 2 && !record->items[2].isNull();
}

inline bool isChartEventGroup(const platform::rt::Ref<platform::rt::Array>& record) {
  return record && !isChartNote(record) && chartElement(record, 1).asIArray() != nullptr;
}

inline platform::rt::Ref<platform::rt::Array> chartEventList(const platform::rt::Ref<platform::rt::Array>& group) {
  return chartElement(group, 1).asArray();
}

// A drop-down id as an integer; 0 when it is not one.
inline int32_t chartIdNumber(const std::optional<std::string>& id) {
  if (!id) return 0;
  char* end = nullptr;
  const long value = std::strtol(id->c_str(), &end, 10);
  return end == id->c_str() ? 0 : static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace editors
