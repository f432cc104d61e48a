#pragma once
// The runtime record of one enumeration: its dotted name, its constructor
// names in index order and the record of its statics. Enumerations live in
// their own registry: looking an enumeration's name up as a class finds
// nothing, and values of it are their own kind of Value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::rt {

class ClassInfo;

class EnumInfo {
 public:
  EnumInfo(std::string qualifiedName, std::vector<std::string> names);
  EnumInfo(const EnumInfo&) = delete;
  EnumInfo& operator=(const EnumInfo&) = delete;

  const std::string& get_name() const noexcept { return _name; }
  int32_t get_count() const noexcept { return static_cast<int32_t>(_names.size()); }
  const std::vector<std::string>& get_names() const noexcept { return _names; }
  // Empty for an index outside the enumeration.
  std::string_view nameOf(int32_t index) const noexcept;
  // -1 for a name the enumeration lacks (exact spelling).
  int32_t indexOf(std::string_view name) const noexcept;

  // Constants and helpers reached by name (createByName, getName); may be null.
  const ClassInfo* get_statics() const noexcept { return _statics; }
  void setStatics(const ClassInfo* statics) noexcept { _statics = statics; }

 private:
  std::string _name;
  std::vector<std::string> _names;
  const ClassInfo* _statics = nullptr;
};

class EnumRegistry {
 public:
  static void add(const EnumInfo& info);
  static const EnumInfo* find(std::string_view qualifiedName);
  static std::vector<const EnumInfo*> all();
};

// The record of a C++ enumeration, for the Value conversions. Null for an
// enumeration nobody described: such values cross as plain ints. An
// enumeration's own header specialises this (see FlxEnumValues).
template <class E>
struct EnumTraits {
  static const EnumInfo* info() { return nullptr; }
};

}  // namespace platform::rt
