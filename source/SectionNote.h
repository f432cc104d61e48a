#pragma once
// A read-only view of one note entry [strumTime, lane, sustainLength,
// noteType]: elements outside the entry read as missing, never out of range.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Value.h"

class SectionNote {
 public:
  // The chart editor's note types, by the index a chart may give instead of a name.
  static const std::string& builtInType(int32_t index);
  // The type a note entry's fourth element names: a text as it is, a number
  // as an index into the chart editor's list, none past its end or for
  // anything else.
  static std::optional<std::string> typeOf(const platform::rt::Value& element);

  explicit SectionNote(platform::rt::Value entry) : _entry(std::move(entry)) {}

  platform::rt::Value at(int32_t index) const;
  double strumTime() const;
  // The lane, truncated; missing reads 0 (a legacy event note is negative).
  int32_t lane() const;
  bool hasLane() const { return at(1).isNumber(); }
  double sustainLength() const;
  // The type's name: a text as written, an index through the built-in list
  // (outside it: no type), anything else no type.
  std::string noteType() const;

 private:
  platform::rt::Value _entry;
};
