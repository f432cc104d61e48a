#pragma once
// A dotted path resolved once and reused: each step remembers the field
// record it found for the class it met, so a tween writing "scale.x" every
// frame does no name lookup after its first step. The rules are those of
// Reflection::getPath / setPath; a step that meets another class (or a
// record, or a method) looks its name up again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace platform::rt {

struct FieldInfo;

class PropertyPath {
 public:
  explicit PropertyPath(std::string_view path);

  Value get(const Value& root) const;
  void set(const Value& root, const Value& v) const;
  // The value holding the last segment (null when the walk meets null).
  Value ownerOf(const Value& root) const;

  const std::string& get_path() const noexcept { return _path; }
  const std::string& lastName() const noexcept { return _segments.back().name; }
  int32_t get_length() const noexcept { return static_cast<int32_t>(_segments.size()); }

 private:
  struct Step {
    std::string name;
    mutable const ClassInfo* owner = nullptr;
    mutable const FieldInfo* field = nullptr;
  };
  const FieldInfo* fieldFor(const Step& step, const ClassInfo& c) const;
  Value read(const Value& holder, const Step& step) const;

  std::string _path;
  std::vector<Step> _segments;
};

}  // namespace platform::rt
