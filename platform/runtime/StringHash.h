#pragma once
// Transparent hashing for string-keyed tables, so a lookup by string_view
// builds no std::string.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::rt {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
  size_t operator()(const std::string& s) const noexcept { return std::hash<std::string_view>()(s); }
  size_t operator()(const char* s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace platform::rt
