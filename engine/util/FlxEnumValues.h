#pragma once
// The reflected form of an engine enumeration: its enum record (in the
// runtime's enum registry, never the class registry) names every value, and
// its statics record lists every value as a constant and makes a value from
// its name, so scripts and data can name values. Only the listed names, with
// no arguments, make a value. Values cross into dynamic values as enum
// values and read back from them or from their index.
//
// An enumeration declares its names with a specialisation of FlxEnumNames;
// its records complete themselves on first use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/Error.h"

namespace flixel::util {

// Specialise with `static constexpr std::string_view className` and
// `static constexpr std::array<std::string_view, N> names` (index order).
template <class E>
struct FlxEnumNames;

template <class E>
class FlxEnumValues : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(FlxEnumValues, platform::rt::Object, std::string(FlxEnumNames<E>::className))
 public:
  static constexpr int32_t count() { return static_cast<int32_t>(FlxEnumNames<E>::names.size()); }

  // The value's name; empty for a value outside the enumeration.
  static std::string_view nameOf(E value) {
    auto index = static_cast<int32_t>(value);
    return index >= 0 && index < count() ? FlxEnumNames<E>::names[static_cast<size_t>(index)] : std::string_view();
  }

  // Throws for a name the enumeration lacks (exact spelling) or any argument.
  static E createByName(std::string_view name, const platform::rt::Ref<platform::rt::Array>& args = nullptr) {
    std::string cls(FlxEnumNames<E>::className);
    for (int32_t i = 0; i < count(); ++i) {
      if (FlxEnumNames<E>::names[static_cast<size_t>(i)] != name) continue;
      if (args && args->get_length() > 0)
        throw platform::rt::Error("Wrong number of arguments for enum constructor " + std::string(name) + " of " +
                                  cls + ": it takes none");
      return static_cast<E>(i);
    }
    throw platform::rt::Error("Unknown enum constructor " + std::string(name) + " of " + cls);
  }

  // The enumeration's record, registered with its statics on first use.
  static const platform::rt::EnumInfo& enumInfo() {
    static_class();
    return ownInfo();
  }

  static void rt_reflect(platform::rt::ClassBuilder<FlxEnumValues>& c) {
    c.info().setEnum(&ownInfo());
    ownInfo().setStatics(&c.info());
    for (int32_t i = 0; i < count(); ++i)
      c.constant(std::string(FlxEnumNames<E>::names[static_cast<size_t>(i)]), platform::rt::Value::ofEnum(ownInfo(), i));
    c.staticMethod("createByName", &byName);
    c.staticMethod("getName", &nameOfIndex);
  }

 private:
  static platform::rt::EnumInfo& ownInfo() {
    static platform::rt::EnumInfo& info = makeEnumInfo();
    return info;
  }
  static platform::rt::EnumInfo& makeEnumInfo() {
    std::vector<std::string> names;
    for (auto name : FlxEnumNames<E>::names) names.emplace_back(name);
    static platform::rt::EnumInfo info(std::string(FlxEnumNames<E>::className), std::move(names));
    platform::rt::EnumRegistry::add(info);
    return info;
  }
  static E byName(std::string name, platform::rt::Ref<platform::rt::Array> args) { return createByName(name, args); }
  static std::string nameOfIndex(int32_t index) { return std::string(nameOf(static_cast<E>(index))); }
};

}  // namespace flixel::util

// Every enumeration with names is a described enumeration for the runtime.
template <class E>
  requires requires { flixel::util::FlxEnumNames<E>::className; }
struct platform::rt::EnumTraits<E> {
  static const EnumInfo* info() { return &flixel::util::FlxEnumValues<E>::enumInfo(); }
};
