/*
 * Converts in both directions between values on a Lua stack and runtime Values, by recursion
 * within the limits a policy sets. Reading fixes the stack index first, then goes over a table
 * twice with lua_next: once to decide whether it has the shape of an array, and once to build an
 * Array or a Record. Writing builds nested tables on the stack from the outside in, and a failure
 * at an inner level is carried up as a false result while the rest is still pushed.
 */
#include "platform/lua/LuaConvert.h"

#include <lua.hpp>

#include <cmath>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace platform::lua {

using rt::Value;

namespace {

constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo32 = 4294967296.0;

// Walking a table pushes keys and values, which would change what a negative index refers to, so
// it is made absolute beforehand: with five values on the stack, -1 becomes 5. Pseudo-indices, at
// or below LUA_REGISTRYINDEX, pass unchanged.
int absoluteIndex(lua_State* L, int index) {
  return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// The type test refuses numeric strings, so a key "1" is text and makes its table an object.
bool isIndexKey(lua_State* L, int index, int64_t& key) {
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  double n = lua_tonumber(L, index);
  // The range test is negated so that NaN, which fails both comparisons, is refused as well.
  if (!(n >= -kTwo31 && n < kTwo31) || n != std::floor(n)) return false;
  key = static_cast<int64_t>(n);
  return true;
}

class FromLua {
 public:
  FromLua(lua_State* L, const LuaConvertPolicy& policy) : _L(L), _policy(policy) {}

  // Expects an index that stays valid while the stack grows. Choosing by type before reading
  // matters for keys: lua_tolstring on a number would turn it into a string in place and confuse a
  // lua_next in progress.
  Value convert(int index, int depth) {
    switch (lua_type(_L, index)) {
      case LUA_TNIL:
      case LUA_TNONE:
        return Value();
      case LUA_TBOOLEAN:
        return Value(lua_toboolean(_L, index) != 0);
      case LUA_TNUMBER:
        return number(lua_tonumber(_L, index));
      case LUA_TSTRING: {
        size_t len = 0;
        const char* s = lua_tolstring(_L, index, &len);
        // Text ends at the first zero byte.
        return Value(std::string(s, strnlen(s, len)));
      }
      case LUA_TTABLE:
        return table(index, depth);
      default:
        RT_TRACE("return value not supported\n");
        return Value();
    }
  }

 private:
  Value number(double n) const {
    if (n >= _policy.smallIntMin && n <= _policy.smallIntMax && n == std::floor(n)) return Value(static_cast<int32_t>(n));
    return Value(n);
  }

  Value table(int index, int depth) {
    const void* identity = lua_topointer(_L, index);
    if (depth >= _policy.maxDepth) {
      RT_TRACE("A script table nested deeper than " + std::to_string(_policy.maxDepth) + " levels converts to null");
      return Value();
    }
    // The path holds just the tables being converted at this moment, so a table shared by two
    // siblings converts twice, and a repeat found here is a true cycle.
    for (const void* seen : _path)
      if (seen == identity) {
        RT_TRACE("A script table that contains itself converts to null there");
        return Value();
      }
    if (++_tables > _policy.maxTables) {
      // Equality makes the trace appear once per conversion, though the count keeps rising with
      // further tables.
      if (_tables == _policy.maxTables + 1)
        RT_TRACE("A script value of more than " + std::to_string(_policy.maxTables) +
                 " tables converts to null past them");
      return Value();
    }
    if (!lua_checkstack(_L, 4)) return Value();
    _path.push_back(identity);
    Value result = isArray(index) ? array(index, depth) : object(index, depth);
    _path.pop_back();
    return result;
  }

  bool isArray(int index) {
    int64_t count = 0, largest = 0, key = 0;
    lua_pushnil(_L);
    while (lua_next(_L, index) != 0) {
      // Drops the value and keeps the key, which lua_next needs to go on; leaving early must drop
      // the key too.
      lua_pop(_L, 1);
      if (!isIndexKey(_L, -1, key)) {
        lua_pop(_L, 1);
        return false;
      }
      ++count;
      if (key > largest) largest = key;
    }
    // With the default slack of 1024, three entries allow a largest index of 1030, and 1031 makes
    // an object. An empty table passes and becomes an empty array.
    return largest <= 2 * count + _policy.sparseSlack;
  }

  Value array(int index, int depth) {
    auto out = rt::make<rt::Array>();
    int64_t key = 0;
    lua_pushnil(_L);
    while (lua_next(_L, index) != 0) {
      if (isIndexKey(_L, -2, key) && key >= 1) {
        Value element = convert(lua_gettop(_L), depth + 1);
        auto at = static_cast<size_t>(key - 1);
        // lua_next promises no order, so the array grows on demand and gaps stay null: keys 1 and
        // 3 give three items, the middle one null.
        if (out->items.size() <= at) out->items.resize(at + 1);
        out->items[at] = std::move(element);
      }
      lua_pop(_L, 1);
    }
    return Value(out);
  }

  Value object(int index, int depth) {
    auto out = rt::make<rt::Record>();
    lua_pushnil(_L);
    while (lua_next(_L, index) != 0) {
      int top = lua_gettop(_L);
      std::string name = LuaConvert::keyText(convert(top - 1, depth + 1));
      out->set(name, convert(top, depth + 1));
      lua_pop(_L, 1);
    }
    return Value(out);
  }

  lua_State* _L;
  const LuaConvertPolicy& _policy;
  std::vector<const void*> _path;
  int64_t _tables = 0;
};

bool unsupported(lua_State* L, const char* kind, const LuaConvertPolicy& policy) {
  RT_TRACE(std::string("A host value of kind ") + kind + " is not supported in scripts");
  if (policy.unsupportedAsNil) lua_pushnil(L);
  return false;
}

bool push(lua_State* L, const Value& value, const LuaConvertPolicy& policy, int depth);

// One entry of a table being built: the key is on top of the table; a value
// that pushes nothing takes its key away again, so the stack stays balanced.
bool pushEntry(lua_State* L, const Value& value, const LuaConvertPolicy& policy, int depth) {
  const int top = lua_gettop(L);
  const bool ok = push(L, value, policy, depth);
  // The stack height is compared instead of `ok`, because a false result can still come with a
  // pushed value: nil, or a table that lost an entry deeper down.
  if (lua_gettop(L) == top) {
    lua_pop(L, 1);
    return ok;
  }
  lua_rawset(L, -3);
  return ok;
}

bool push(lua_State* L, const Value& value, const LuaConvertPolicy& policy, int depth) {
  if (depth > policy.maxDepth || !lua_checkstack(L, 3)) return unsupported(L, "nested too deeply", policy);
  switch (value.type()) {
    case rt::ValueType::Null:
      lua_pushnil(L);
      return true;
    case rt::ValueType::Bool:
      lua_pushboolean(L, value.asBool());
      return true;
    case rt::ValueType::Int:
      lua_pushinteger(L, value.asInt());
      return true;
    case rt::ValueType::Float:
      lua_pushnumber(L, value.asFloat());
      return true;
    case rt::ValueType::String: {
      const std::string& s = value.asString();
      // The length is passed along, so zero bytes inside the text reach the script.
      lua_pushlstring(L, s.data(), s.size());
      return true;
    }
    case rt::ValueType::Array: {
      rt::Ref<rt::IArray> items = value.asIArray();
      int32_t n = items ? items->get_length() : 0;
      lua_createtable(L, n, 0);
      bool ok = true;
      for (int32_t i = 0; i < n; ++i) {
        Value element = items->read(i);
        if (element.isNull()) continue;
        lua_pushinteger(L, i + 1);
        // The push stands left of && so that later elements are still converted after one has
        // failed.
        ok = pushEntry(L, element, policy, depth + 1) && ok;
      }
      return ok;
    }
    case rt::ValueType::Record: {
      rt::Ref<rt::Record> record = value.asRecord();
      lua_createtable(L, 0, record ? record->size() : 0);
      bool ok = true;
      if (record)
        for (const auto& [name, field] : record->fields()) {
          lua_pushlstring(L, name.data(), name.size());
          ok = pushEntry(L, field, policy, depth + 1) && ok;
        }
      return ok;
    }
    case rt::ValueType::IntMap: {
      rt::Ref<rt::IntMap> map = value.asIntMap();
      lua_newtable(L);
      bool ok = true;
      if (map)
        for (const auto& [key, field] : map->items) {
          lua_pushinteger(L, key);
          ok = pushEntry(L, field, policy, depth + 1) && ok;
        }
      return ok;
    }
    case rt::ValueType::Object:
      return unsupported(L, "object", policy);
    case rt::ValueType::Callable:
      return unsupported(L, "function", policy);
    case rt::ValueType::Enum:
      return unsupported(L, "enumeration value", policy);
    case rt::ValueType::Class:
      return unsupported(L, "class", policy);
  }
  return unsupported(L, "unknown", policy);
}

}  // namespace

const LuaConvertPolicy& LuaConvertPolicy::songPlay() {
  static const LuaConvertPolicy policy;
  return policy;
}

const LuaConvertPolicy& LuaConvertPolicy::editor() {
  static const LuaConvertPolicy policy = [] {
    LuaConvertPolicy p;
    // A minimum above the maximum lets no number pass the test in number(), so 5 arrives as Float.
    p.smallIntMin = 1;
    p.smallIntMax = 0;
    p.unsupportedAsNil = false;
    return p;
  }();
  return policy;
}

Value LuaConvert::fromLua(lua_State* L, int index, const LuaConvertPolicy& policy) {
  // A new reader for each call starts the table count and the path afresh.
  FromLua reader(L, policy);
  return reader.convert(absoluteIndex(L, index), 0);
}

bool LuaConvert::toLua(lua_State* L, const Value& value, const LuaConvertPolicy& policy) {
  return push(L, value, policy, 0);
}

int32_t LuaConvert::toInt(double n) noexcept {
  // NaN must be caught first: it would fail the range tests below and reach the final cast, which
  // is undefined for it.
  if (std::isnan(n)) return 0;
  double whole = std::trunc(n);
  // This has to come before the saturating test. 0xFFFF0000 is 4294901760, and less 2^32 gives
  // -65536; 2147483648.5 has a fraction, so it saturates to INT32_MAX instead.
  if (whole >= kTwo31 && whole < kTwo32 && whole == n) return static_cast<int32_t>(static_cast<int64_t>(whole) - (int64_t{1} << 32));
  if (whole >= kTwo31) return INT32_MAX;
  if (whole < -kTwo31) return INT32_MIN;
  return static_cast<int32_t>(whole);
}

std::string LuaConvert::keyText(const Value& key) {
  if (key.isString()) return key.asString();
  if (key.isFloat()) return rt::formatFloat(key.asFloat());
  return key.toString();
}

}  // namespace platform::lua
