/*
 * Stores each class's members in vectors, with a name-to-position map beside each one.
 * Registration fills both together, and lookups go through the map to the vector. Instance fields
 * and methods are searched from the class up through its parents, while statics and the factory
 * stay with their own class. Name listings walk the vectors, so they keep registration order. A
 * separate check decides whether a value may be written to a member that holds an object.
 */
#include "platform/runtime/ClassInfo.h"

#include <algorithm>

#include "platform/runtime/Error.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/UnlistedFields.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

namespace {
template <class Vec>
const typename Vec::value_type* lookup(const Vec& items, const StringMap<size_t>& index,
                                       std::string_view name) {
  // The pointer returned leads into the vector, so registering another member of the same kind may
  // leave it dangling; copy the entry before adding more.
  auto it = index.find(name);
  return it == index.end() ? nullptr : &items[it->second];
}

// Re-registering a name replaces the earlier entry (a subclass block may
// override what its own block declared earlier).
template <class Vec, class Item>
void insert(Vec& items, StringMap<size_t>& index, std::string name, Item item) {
  // Replacing in place keeps every stored position valid: with x at 0 and y at 1, adding x again
  // overwrites slot 0 and the order stays x, y. The whole entry is replaced, including any
  // nullable mark set on it earlier.
  auto it = index.find(name);
  if (it != index.end()) {
    items[it->second] = std::move(item);
    return;
  }
  // The size is read before the push, so it is the position the new item is about to take.
  index.emplace(name, items.size());
  items.push_back(std::move(item));
}
}  // namespace

ClassInfo::ClassInfo(std::string qualifiedName, const ClassInfo* parent)
    : _name(std::move(qualifiedName)), _parent(parent) {
  auto dot = _name.rfind('.');
  _simpleName = dot == std::string::npos ? _name : _name.substr(dot + 1);
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const noexcept {
  // Records are compared by address, starting with this one, so a class counts as a subclass of
  // itself.
  for (const ClassInfo* c = this; c; c = c->_parent)
    if (c == &other) return true;
  return false;
}

Ref<Object> ClassInfo::create(std::span<const Value> args) const {
  // The parent's factory is not tried: a subclass without its own constructor entry throws even
  // when its base can be created.
  if (!_factory) throw Error("Class " + _name + " cannot be created by name");
  return _factory(args);
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->_parent)
    if (auto* f = lookup(c->_fields, c->_fieldIndex, name)) return f;
  return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->_parent)
    if (auto* m = lookup(c->_methods, c->_methodIndex, name)) return m;
  return nullptr;
}

const StaticFieldInfo* ClassInfo::findStatic(std::string_view name) const {
  return lookup(_statics, _staticIndex, name);
}

const Callable* ClassInfo::findStaticMethod(std::string_view name) const {
  auto* entry = lookup(_staticMethods, _staticMethodIndex, name);
  return entry ? &entry->second : nullptr;
}

namespace {

// Registration runs once, on the main thread, before any lookup.
std::vector<std::pair<const ClassInfo*, std::string>>& unlistedFields() {
  // Built on first use, so registration blocks in any source file can add to it whatever order
  // static start-up runs them in.
  static std::vector<std::pair<const ClassInfo*, std::string>> fields;
  return fields;
}

}  // namespace

void leaveOutOfFieldList(ClassInfo& info, std::string_view fieldName) {
  if (!isLeftOutOfFieldList(info, fieldName)) unlistedFields().emplace_back(&info, std::string(fieldName));
}

bool isLeftOutOfFieldList(const ClassInfo& info, std::string_view fieldName) {
  for (auto& [owner, name] : unlistedFields())
    if (owner == &info && name == fieldName) return true;
  return false;
}

std::vector<std::string> ClassInfo::fieldNames() const {
  // The parent's names come first, and a field declared again keeps the base's place: base a, b
  // plus own b, c gives a, b, c. Leaving a field out here does not remove the same name when a
  // base already lists it.
  std::vector<std::string> names = _parent ? _parent->fieldNames() : std::vector<std::string>{};
  for (auto& f : _fields)
    if (!isLeftOutOfFieldList(*this, f.name) && std::find(names.begin(), names.end(), f.name) == names.end())
      names.push_back(f.name);
  return names;
}

std::vector<std::string> ClassInfo::methodNames() const {
  std::vector<std::string> names = _parent ? _parent->methodNames() : std::vector<std::string>{};
  for (auto& m : _methods)
    if (std::find(names.begin(), names.end(), m.name) == names.end()) names.push_back(m.name);
  return names;
}

std::vector<std::string> ClassInfo::staticNames() const {
  // Static fields come before static methods, and a name registered as both appears twice.
  std::vector<std::string> names;
  for (auto& s : _statics) names.push_back(s.name);
  for (auto& s : _staticMethods) names.push_back(s.first);
  return names;
}

// Names are copied before the item is moved into place.
void ClassInfo::addField(FieldInfo f) {
  std::string name = f.name;
  insert(_fields, _fieldIndex, std::move(name), std::move(f));
}
void ClassInfo::addMethod(MethodInfo m) {
  std::string name = m.name;
  insert(_methods, _methodIndex, std::move(name), std::move(m));
}
void ClassInfo::addStatic(StaticFieldInfo s) {
  std::string name = s.name;
  insert(_statics, _staticIndex, std::move(name), std::move(s));
}
void ClassInfo::markNullable(std::string_view name) {
  bool found = false;
  // Only this class's own entries are searched, so an inherited field cannot be marked from a
  // subclass, and the field must be registered before the mark. A field and a static sharing the
  // name are both marked.
  if (auto it = _fieldIndex.find(name); it != _fieldIndex.end()) {
    _fields[it->second].held.nullable = true;
    found = true;
  }
  if (auto it = _staticIndex.find(name); it != _staticIndex.end()) {
    _statics[it->second].held.nullable = true;
    found = true;
  }
  if (!found) throw Error("Class " + _name + " has no field " + std::string(name) + " to mark nullable");
}

namespace {

// How a refused value reads in the message.
std::string describe(const Value& v) {
  switch (v.type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return "a boolean";
    case ValueType::Int:
    case ValueType::Float: return "a number";
    case ValueType::String: return "text";
    case ValueType::Array: return "an array";
    case ValueType::Record: return "a record";
    case ValueType::IntMap: return "a map";
    case ValueType::Object: return "a " + v.asObject()->get_class().get_name();
    case ValueType::Callable: return "a function";
    case ValueType::Enum: return "an enumeration value";
    case ValueType::Class: return "a class";
  }
  return "a value";
}

}  // namespace

void checkHeldWrite(const ClassInfo& owner, std::string_view name, const HeldObject& held, const Value& value) {
  // Members that hold no object take any value here. This function only returns or throws; doing
  // the write is left to the caller.
  if (!held) return;
  const std::string field = "\"" + std::string(name) + "\" of " + owner.get_name();
  const std::string& type = held.type().get_name();
  // Null is settled before the kind test, so the nullable flag alone decides it and accepts never
  // sees a null.
  if (value.isNull()) {
    if (held.nullable) return;
    throw Error("Cannot write null into " + field + ": it must hold a " + type);
  }
  if (!held.accepts(value)) throw Error("Cannot write " + describe(value) + " into " + field + ", which holds a " + type);
}

void ClassInfo::addStaticMethod(std::string name, Callable fn) {
  // The name is copied into the entry because the original is moved into the index next; the entry
  // needs its own copy for listing, as a callable carries no name.
  auto entry = std::make_pair(name, std::move(fn));
  insert(_staticMethods, _staticMethodIndex, std::move(name), std::move(entry));
}

}  // namespace platform::rt
