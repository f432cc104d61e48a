#include "SectionNote.h"

#include <array>

#include "Song.h"
#include "platform/runtime/IArray.h"

using platform::rt::Value;

const std::string& SectionNote::builtInType(int32_t index) {
  static const std::array<std::string, 6> types = {"", "Alt Animation", "Hey!", "Hurt Note", "GF Sing",
                                                   "No Animation"};
  static const std::string none;
  if (index < 0 || index >= static_cast<int32_t>(types.size())) return none;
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
