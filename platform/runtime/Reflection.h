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
class EnumInfo;

class Reflection {
 public:
  // One step by name from any value: a record's field (writing adds it), an
  // object's field, property or bound method (writing a name the class lacks
  // throws), a class's static (a missing static reads as null and is not
  // written). Reading from null or a plain value gives null; writing to one
  // does nothing.
  static Value getMember(const Value& holder, std::string_view name);
  static void setMember(const Value& holder, std::string_view name, const Value& v);

  // Dotted paths ("scale.x"): the text is cut at every "." and nothing else
  // (an empty segment names no field). A null on the way reads as null and
  // makes a write do nothing; the last step follows getMember / setMember.
  // PropertyPath caches the steps of a path used again and again.
  static Value getPath(const Value& root, std::string_view path);
  static void setPath(const Value& root, std::string_view path, const Value& v);
  // The first segment is a static of the class, later ones fields.
  static Value getStaticPath(const ClassInfo& c, std::string_view path);
  static void setStaticPath(const ClassInfo& c, std::string_view path, const Value& v);

  // Elements by index: reading outside an array (negative included) or from
  // anything that is no array gives null; writing past the end lengthens the
  // array with nulls; a negative index or a non-array is left alone.
  static Value getIndex(const Value& array, int32_t index);
  static void setIndex(const Value& array, int32_t index, const Value& v);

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

  // A registered class by its dotted name, or null (an enumeration's name
  // finds no class: resolveEnum finds it).
  static const ClassInfo* resolveClass(std::string_view qualifiedName);
  static const EnumInfo* resolveEnum(std::string_view qualifiedName);
  // A new instance by class name; throws when the class is unknown.
  static Ref<Object> createInstance(std::string_view qualifiedName, std::span<const Value> args = {});
  static bool isInstanceOf(const Object& o, const ClassInfo& c);
};

}  // namespace platform::rt
