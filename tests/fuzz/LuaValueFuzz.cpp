// Values a script hands the engine: the input is a Lua chunk whose result
// crosses into the runtime under song play's and the chart editor's
// policies, goes back into Lua and across again, is written as JSON and
// is set on a sprite's fields and a script-built record by path, as the
// script functions set properties. The sandbox and a small budget bound
// what the chunk may do and how long it runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "engine/core/FlxSprite.h"
#include "platform/lua/LuaConvert.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::lua::LuaConvert;
using platform::lua::LuaConvertPolicy;
using platform::rt::Reflection;
using platform::rt::Value;

void handToEngine(const Value& value) {
  try {
    (void)platform::rt::Json::stringify(value);
  } catch (const platform::rt::Error&) {
  }
  auto sprite = platform::rt::make<flixel::FlxSprite>(0, 0);
  Value holder(sprite);
  for (const char* path : {"x", "alpha", "visible", "angle", "scale.x", "offset", "antialiasing", "color", "cameras"}) {
    try {
      Reflection::setPath(holder, path, value);
    } catch (const platform::rt::Error&) {
    }
  }
  auto record = platform::rt::Record::of({{"inner", Value(platform::rt::Record::of({}))}});
  try {
    Reflection::setPath(Value(record), "inner.value", value);
    (void)Reflection::getPath(Value(record), "inner.value");
  } catch (const platform::rt::Error&) {
  }
  sprite->destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  platform::lua::LuaState::defaultBudget() = {2'000'000, 0.5};
  platform::lua::LuaState state;
  lua_State* L = state.get();
  if (!L) return 0;
  std::string error;
  if (!state.loadString(std::string_view(reinterpret_cast<const char*>(data), size), "=fuzz", error)) return 0;
  if (state.call(0, 1, error) != platform::lua::LuaState::Outcome::Ok) return 0;
  for (const LuaConvertPolicy* policy : {&LuaConvertPolicy::songPlay(), &LuaConvertPolicy::editor()}) {
    Value value = LuaConvert::fromLua(L, -1, *policy);
    if (LuaConvert::toLua(L, value, *policy)) {
      (void)LuaConvert::fromLua(L, -1, *policy);
      lua_pop(L, 1);
    }
    handToEngine(value);
  }
  lua_pop(L, 1);
  return 0;
}
