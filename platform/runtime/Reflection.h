#pragma once
// Access by name to any reflected object: what the Lua bridge, the tweens
// and the save data use.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace platform::rt {

class ClassInfo;

class Reflection {
 public:
  // A field or property (through its getter), or a method as a callable bound
  // to the object; null for a name the class lacks.
  static Value getField(Object& o, std::string_view name);
  // Through the property's setter; throws for a name the class lacks or a
  // read-only property.
  static void setField(Object& o, std::string_view name, const Value& v);
  // Writes the stored field itself, bypassing any setter.
  static void setFieldRaw(Object& o, std::string_view name, const Value& v);
  static bool hasField(const Object& o, std::string_view name);
  static std::vector<std::string> fieldNames(const Object& o);
  static Value callMethod(Object& o, std::string_view name, std::span<const Value> args = {});

  // Statics by class: a static field, or a static method as a callable.
  static Value getStatic(const ClassInfo& c, std::string_view name);
  static void setStatic(const ClassInfo& c, std::string_view name, const Value& v);

  // A registered class by its dotted name, or null.
  static const ClassInfo* resolveClass(std::string_view qualifiedName);
  // A new instance by class name; throws when the class is unknown.
  static Ref<Object> createInstance(std::string_view qualifiedName, std::span<const Value> args = {});
  static bool isInstanceOf(const Object& o, const ClassInfo& c);
};

}  // namespace platform::rt
