#include "platform/runtime/Record.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

Record::Record(std::initializer_list<std::pair<std::string, Value>> fields) {
  for (auto& [k, v] : fields) set(k, v);
}

Value Record::get(std::string_view name) const {
  auto* v = find(name);
  return v ? *v : Value();
}

const Value* Record::find(std::string_view name) const {
  auto it = _index.find(name);
  return it == _index.end() ? nullptr : &_fields[it->second].second;
}

void Record::set(std::string_view name, Value v) {
  auto it = _index.find(name);
  if (it != _index.end()) {
    _fields[it->second].second = std::move(v);
    return;
  }
  std::string key(name);
  _index.emplace(key, _fields.size());
  _fields.emplace_back(std::move(key), std::move(v));
}

bool Record::remove(std::string_view name) {
  auto it = _index.find(name);
  if (it == _index.end()) return false;
  _fields.erase(_fields.begin() + static_cast<std::ptrdiff_t>(it->second));
  _index.clear();
  for (size_t i = 0; i < _fields.size(); ++i) _index.emplace(_fields[i].first, i);
  return true;
}

void Record::clear() {
  _fields.clear();
  _index.clear();
}

std::vector<std::string> Record::keys() const {
  std::vector<std::string> out;
  out.reserve(_fields.size());
  for (auto& f : _fields) out.push_back(f.first);
  return out;
}

}  // namespace platform::rt

RT_REFLECT(platform::rt::Record, "Dynamic") {
  c.constructor<>();
}
