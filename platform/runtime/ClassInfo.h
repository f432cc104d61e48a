#pragma once
// The runtime record of one class: its names, base class, factory, fields,
// properties, methods and statics, all by name. Filled by the class's own
// RT_REFLECT block during static start-up.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/StringHash.h"

namespace platform::rt {

class Value;
class EnumInfo;
class ClassInfo;

// What a field holding an object may be given by name: an object of its
// class and, unless the field may hold nothing, never null. The engine's
// hubs and the objects a class works through are held this way, and a null
// or a value of another kind written by name (by a script, a tween, the
// console) would leave the game dereferencing what it cannot run with, so
// such a write is refused with an error naming the field. Every field and
// static whose C++ type is a reference to an object gets this from its
// registration; a class marks the ones it can do without (`nullable`).
struct HeldObject {
  // Null for a field that holds no object.
  ClassInfo& (*type)() = nullptr;
  // True when a value of this kind may go in (arrays of any kind into an
  // array field, records into a record field, instances of the class).
  bool (*accepts)(const Value&) = nullptr;
  bool nullable = false;
  explicit operator bool() const noexcept { return type != nullptr; }
};

struct FieldInfo {
  std::string name;
  std::function<Value(Object&)> get;
  // Goes through the property's setter where there is one; empty when read-only.
  std::function<void(Object&, const Value&)> set;
  // Writes the stored field itself, bypassing the setter; empty when none.
  std::function<void(Object&, const Value&)> rawSet;
  bool isProperty = false;
  HeldObject held;
};

struct MethodInfo {
  std::string name;
  std::function<Value(Object&, std::span<const Value>)> invoke;
  std::array<unsigned char, 16> key{};
};

struct StaticFieldInfo {
  std::string name;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  HeldObject held;
};

// Throws, naming the field of `owner`, when `held` refuses `value`.
void checkHeldWrite(const ClassInfo& owner, std::string_view name, const HeldObject& held, const Value& value);

class ClassInfo {
 public:
  using Factory = std::function<Ref<Object>(std::span<const Value>)>;

  ClassInfo(std::string qualifiedName, const ClassInfo* parent);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  // "flixel.FlxSprite"; the simple name is the last dotted part ("FlxSprite").
  const std::string& get_name() const noexcept { return _name; }
  const std::string& get_simpleName() const noexcept { return _simpleName; }
  const ClassInfo* get_parent() const noexcept { return _parent; }

  // True for this class and every class derived from `other`.
  bool isSubclassOf(const ClassInfo& other) const noexcept;

  bool get_canCreate() const noexcept { return static_cast<bool>(_factory); }
  // A new instance; throws when the class has no registered constructor.
  Ref<Object> create(std::span<const Value> args = {}) const;

  // Own members first, then the base classes'.
  const FieldInfo* findField(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  // Statics belong to their own class only.
  const StaticFieldInfo* findStatic(std::string_view name) const;
  const Callable* findStaticMethod(std::string_view name) const;

  // Instance field names, base classes first, each in declaration order.
  std::vector<std::string> fieldNames() const;
  std::vector<std::string> methodNames() const;
  std::vector<std::string> staticNames() const;

  // Registration (ClassBuilder).
  void setFactory(Factory f) { _factory = std::move(f); }
  void addField(FieldInfo f);
  void addMethod(MethodInfo m);
  void addStatic(StaticFieldInfo s);
  void addStaticMethod(std::string name, Callable fn);
  // Lets the class's own field or static `name` (holding an object) be
  // written null; throws when the class registered no such field.
  void markNullable(std::string_view name);
  bool hasOwnMethod(std::string_view name) const { return _methodIndex.find(name) != _methodIndex.end(); }

  // Set once the registration block has run: registering twice is a no-op.
  bool get_isComplete() const noexcept { return _complete; }
  void markComplete() noexcept { _complete = true; }

  // The statics record of an enumeration: kept out of the class registry.
  const EnumInfo* get_enum() const noexcept { return _enum; }
  void setEnum(const EnumInfo* e) noexcept { _enum = e; }

  // Live instances made through make<T>() (debug builds; 0 otherwise).
  int32_t get_liveCount() const noexcept { return _liveCount; }
  void countInstance(int32_t delta) const noexcept { _liveCount += delta; }

 private:
  std::string _name;
  std::string _simpleName;
  const ClassInfo* _parent;
  Factory _factory;
  std::vector<FieldInfo> _fields;
  std::vector<MethodInfo> _methods;
  std::vector<StaticFieldInfo> _statics;
  std::vector<std::pair<std::string, Callable>> _staticMethods;
  StringMap<size_t> _fieldIndex, _methodIndex, _staticIndex, _staticMethodIndex;
  bool _complete = false;
  const EnumInfo* _enum = nullptr;
  mutable int32_t _liveCount = 0;
};

}  // namespace platform::rt
