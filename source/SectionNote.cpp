/*
 * Reads one chart note entry whose elements may be missing or of the wrong type. The accessors
 * fetch their element through at() and check its type before converting, so a malformed entry
 * yields 0 or an empty text. Numeric note types are looked up in the chart editor's list.
 */
#include "SectionNote.h"

#include <vector>

#include "Song.h"
#include "editors/ChartingState.h"
#include "platform/runtime/IArray.h"

using platform::rt::Value;

const std::string& SectionNote::builtInType(int32_t index) {
  const std::vector<std::string>& types = editors::ChartingState::noteTypeList;
  // Static because the function returns a reference, which has to outlive the call.
  static const std::string none;
  if (index < 0 || index >= static_cast<int32_t>(types.size())) return none;
  return types[static_cast<size_t>(index)];
}

std::optional<std::string> SectionNote::typeOf(const Value& element) {
  if (element.isString()) return element.asString();
  if (!element.isNumber()) return std::nullopt;
  // Truncation goes towards zero: 2.9 picks index 2 and -0.5 picks index 0, while -1 is rejected
  // below.
  const int32_t index = Song::truncate(element.asFloat());
  const std::vector<std::string>& types = editors::ChartingState::noteTypeList;
  if (index < 0 || index >= static_cast<int32_t>(types.size())) return std::nullopt;
  return types[static_cast<size_t>(index)];
}

Value SectionNote::at(int32_t index) const {
  platform::rt::Ref<platform::rt::IArray> fields = _entry.asIArray();
  return fields ? fields->read(index) : Value();
}

double SectionNote::strumTime() const {
  Value v = at(0);
  return v.isNumber() ? v.asFloat() : 0;
}

int32_t SectionNote::lane() const {
  Value v = at(1);
  return v.isNumber() ? Song::truncate(v.asFloat()) : 0;
}

double SectionNote::sustainLength() const {
  Value v = at(2);
  return v.isNumber() ? v.asFloat() : 0;
}

std::string SectionNote::noteType() const {
  Value v = at(3);
  if (v.isString()) return v.asString();
  if (v.isNumber()) return builtInType(Song::truncate(v.asFloat()));
  return "";
}
