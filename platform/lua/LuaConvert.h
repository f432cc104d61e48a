#pragma once
// Values across the Lua boundary: a Lua value at a stack position becomes a
// runtime Value, a Value is pushed as one Lua value. A policy says which
// whole numbers arrive as Int (song play: -1 to 255, the rest Float) and how
// deep tables may nest; nothing here is process-wide, so another bridge can
// use its own policy beside song play's.
//
// Script tables are outside input: nesting deeper than the policy's limit
// or a table met again on its own path converts to null there (one trace
// line), and a table whose largest index lies far beyond its entry count
// converts as an object instead of allocating the gap.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

struct lua_State;

namespace platform::lua {

struct LuaConvertPolicy {
  // Whole numbers in [smallIntMin, smallIntMax] arrive as Int (an empty
  // range: every number arrives as Float).
  double smallIntMin = -1;
  double smallIntMax = 255;
  int maxDepth = 64;
  // Tables one conversion may take, a table met along several paths counted
  // each time: a value whose levels each hold the level below twice has
  // billions of paths at a depth of thirty, and past this the rest is null.
  int64_t maxTables = 100'000;
  // A table is an array only while its largest index is at most
  // 2 * entries + sparseSlack.
  int64_t sparseSlack = 1024;
  // A host value without Lua form: nil in its place, or nothing at all (a
  // table then leaves out that entry, key included).
  bool unsupportedAsNil = true;

  static const LuaConvertPolicy& songPlay();
  // The chart editor's note-type scripts: numbers always Float, nothing
  // pushed for a value without Lua form.
  static const LuaConvertPolicy& editor();
};

class LuaConvert {
 public:
  // The value at `index` (negative counts from the top); the stack is left
  // as it was.
  static rt::Value fromLua(lua_State* L, int index, const LuaConvertPolicy& policy = LuaConvertPolicy::songPlay());
  // Pushes one value; false (after a trace line) for a value without Lua
  // form, with nil pushed or nothing, as the policy says.
  static bool toLua(lua_State* L, const rt::Value& value, const LuaConvertPolicy& policy = LuaConvertPolicy::songPlay());

  // A script number taken as Int: truncated toward zero; NaN gives 0; a
  // whole number from 2^31 to 2^32-1 wraps to its signed value (colours
  // written as 0xFFRRGGBB); anything else beyond 32 bits saturates.
  static int32_t toInt(double n) noexcept;
  // The text a converted key or value names ("%.15g" numbers, "null").
  static std::string keyText(const rt::Value& key);
};

// How host functions of scripts take their parameters: a String takes the
// argument's text (null stays null for optional text), an Int a number by
// toInt (0 otherwise), a Float a number (0 otherwise), a Bool a boolean
// unchanged (false otherwise); anything else as the runtime converts it.
struct LuaParameterConversion {
  template <class T>
  static T from(const rt::Value& v) {
    if constexpr (std::is_same_v<T, bool>) return v.isBool() && v.asBool();
    else if constexpr (std::is_same_v<T, int32_t>) return v.isNumber() ? LuaConvert::toInt(v.asFloat()) : 0;
    else if constexpr (std::is_same_v<T, double>) return v.isNumber() ? v.asFloat() : 0.0;
    else if constexpr (std::is_same_v<T, std::string>) return v.isNull() ? std::string() : textOf(v);
    else if constexpr (IsOptional<T>::value) {
      if (v.isNull()) return std::nullopt;
      return from<typename T::value_type>(v);
    } else return rt::Conv<T>::from(v);
  }
  static std::string textOf(const rt::Value& v) { return v.isString() ? v.asString() : LuaConvert::keyText(v); }

 private:
  template <class U>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
};

}  // namespace platform::lua
