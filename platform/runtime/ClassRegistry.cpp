#include "platform/runtime/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/runtime/ClassInfo.h"

namespace platform::rt {

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& table() {
  static std::map<std::string, const ClassInfo*, std::less<>> classes;
  return classes;
}
}  // namespace

// An enumeration's statics record is found through the enum registry only.
void ClassRegistry::add(const ClassInfo& info) {
  if (info.get_enum()) return;
  table()[info.get_name()] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view qualifiedName) {
  auto it = table().find(qualifiedName);
  return it == table().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : table()) out.push_back(info);
  return out;
}

}  // namespace platform::rt
