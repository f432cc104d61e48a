/*
 * Maps qualified names to class records in one table shared by add, find and all, which stores
 * bare pointers, so a registered record must stay alive as long as lookups can reach it.
 */
#include "platform/runtime/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/runtime/ClassInfo.h"

namespace platform::rt {

namespace {
// Built on first call, so a registration made during another file's static initialisation still
// finds a constructed table.
std::map<std::string, const ClassInfo*, std::less<>>& classTable() {
  static std::map<std::string, const ClassInfo*, std::less<>> classes;
  return classes;
}
}  // namespace

// An enumeration's statics record is found through the enum registry only.
void ClassRegistry::add(const ClassInfo& info) {
  if (info.get_enum()) return;
  classTable()[info.get_name()] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view qualifiedName) {
  auto it = classTable().find(qualifiedName);
  return it == classTable().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : classTable()) out.push_back(info);
  return out;
}

}  // namespace platform::rt
