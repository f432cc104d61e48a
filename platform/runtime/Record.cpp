#include "platform/runtime/Record.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

Record::Record(std::initializer_list<std::pair<std::string, Value>> fields) {
  for (auto& [k, v] : fields) set(k, v);
}

// As for an Array: the fields' nodes are asked for together before the
// fields are freed one by one.
Record::~Record() {
  for (const Field& field : _fields) __builtin_prefetch(field.second.heldAddress());
}

Value Record::get(std::string_view name) const {
  auto* v = find(name);
  return v ? *v : Value();
}

namespace {
// Records this small are searched in order: most records (a chart's
// sections, a character's animations) are, and a hash index per record
// would cost more to build and free than it saves.
constexpr size_t kIndexedFrom = 9;
}  // namespace

size_t Record::position(std::string_view name) const {
  if (_index.empty()) {
    for (size_t i = 0; i < _fields.size(); ++i)
      if (_fields[i].first == name) return i;
    return _fields.size();
  }
  auto it = _index.find(name);
  return it == _index.end() ? _fields.size() : it->second;
}

void Record::reindex() const {
  _index.clear();
  if (_fields.size() < kIndexedFrom) return;
  _index.reserve(_fields.size());
  for (size_t i = 0; i < _fields.size(); ++i) _index.emplace(_fields[i].first, i);
}

const Value* Record::find(std::string_view name) const {
  const size_t at = position(name);
  return at < _fields.size() ? &_fields[at].second : nullptr;
}

void Record::set(std::string_view name, Value v) {
  const size_t at = position(name);
  if (at < _fields.size()) {
    _fields[at].second = std::move(v);
    return;
  }
  appendNew(name, std::move(v));
}

void Record::appendNew(std::string_view name, Value v) {
  _fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(std::move(v)));
  if (!_index.empty()) {
    _index.emplace(_fields.back().first, _fields.size() - 1);
  } else if (_fields.size() >= kIndexedFrom) {
    reindex();
  }
}

// Erasing from the middle would shift every later field and renumber the
// index: n removals from a large record (the tags of a burst of finished
// timers) would cost n squared. A removed field of an indexed record leaves
// its name's index entry and its value at once, and its slot stays as a hole
// until the fields are walked or the holes reach half of the slots.
bool Record::remove(std::string_view name) {
  if (_index.empty()) {
    const size_t at = position(name);
    if (at >= _fields.size()) return false;
    _fields.erase(_fields.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  auto it = _index.find(name);
  if (it == _index.end()) return false;
  _fields[it->second].second = Value();
  _index.erase(it);
  ++_holes;
  if (_holes * 2 >= _fields.size() || _fields.size() - _holes < kIndexedFrom) closeHoles();
  return true;
}

void Record::closeHoles() const {
  size_t kept = 0;
  for (size_t i = 0; i < _fields.size(); ++i) {
    auto it = _index.find(_fields[i].first);
    if (it == _index.end() || it->second != i) continue;
    if (kept != i) _fields[kept] = std::move(_fields[i]);
    it->second = kept++;
  }
  _fields.erase(_fields.begin() + static_cast<std::ptrdiff_t>(kept), _fields.end());
  _holes = 0;
  if (_fields.size() < kIndexedFrom) _index.clear();
}

void Record::clear() {
  _fields.clear();
  _index.clear();
  _holes = 0;
}

std::vector<std::string> Record::keys() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (auto& f : fields()) out.push_back(f.first);
  return out;
}

}  // namespace platform::rt

RT_REFLECT(platform::rt::Record, "Dynamic") {
  c.constructor<>();
}
