/*
 * Translates between an enumeration's constructor names and their indexes, and keeps a table of
 * such records by qualified name, holding bare pointers that must outlive their use.
 */
#include "platform/runtime/EnumInfo.h"

#include <map>

namespace platform::rt {

EnumInfo::EnumInfo(std::string qualifiedName, std::vector<std::string> names)
    : _name(std::move(qualifiedName)), _names(std::move(names)) {}

std::string_view EnumInfo::nameOf(int32_t index) const noexcept {
  // The view points into _names, so it must not be kept longer than this record.
  return index >= 0 && index < get_count() ? std::string_view(_names[static_cast<size_t>(index)]) : std::string_view();
}

int32_t EnumInfo::indexOf(std::string_view name) const noexcept {
  // A linear scan, so a name listed twice answers its lowest index.
  for (size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

namespace {
// Constructed on first call, which lets add run before this file's own statics would be ready.
std::map<std::string, const EnumInfo*, std::less<>>& enumTable() {
  static std::map<std::string, const EnumInfo*, std::less<>> enums;
  return enums;
}
}  // namespace

void EnumRegistry::add(const EnumInfo& info) { enumTable()[info.get_name()] = &info; }

const EnumInfo* EnumRegistry::find(std::string_view qualifiedName) {
  auto it = enumTable().find(qualifiedName);
  return it == enumTable().end() ? nullptr : it->second;
}

std::vector<const EnumInfo*> EnumRegistry::all() {
  std::vector<const EnumInfo*> out;
  for (auto& [name, info] : enumTable()) out.push_back(info);
  return out;
}

}  // namespace platform::rt
