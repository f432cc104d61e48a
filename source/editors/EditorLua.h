#pragma once
// One note-type script of the chart editor's test play. It runs in its own
// sandboxed LuaJIT state (the same sandbox as song play's scripts), gets a
// fixed set of globals and nine host functions that read and change the
// test play by field name, and receives one event, onCreate; the test play
// closes it 0.1 s later.
//
// Values cross with the editor's own conversion: every number arrives as a
// Float, a host value without Lua form pushes nothing, a null host result
// gives the script no values, and a Bool parameter is true when the value
// taken as an integer is not 0 (its default when null). Host functions live
// in this bridge's own table, not in one shared by every state.
//
// A script that fails to load or to run its top level alerts once and stays
// closed; a failed event call is traced once and answers null.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ScriptBridge.h"
#include "platform/lua/LuaConvert.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/StringHash.h"
#include "platform/runtime/Value.h"

namespace editors {

// How the editor's host functions take their parameters from script values.
struct EditorLuaConversion {
  using Value = platform::rt::Value;
  // A number truncated toward zero; true 1, false 0; text read as a decimal
  // integer from its start; anything else 0.
  static int32_t intOf(const Value& v);
  // The number; true 1, false 0; text read as a decimal number from its
  // start; anything else 0.
  static double floatOf(const Value& v);
  // The text form ("%.15g" numbers, "true"/"false"); null gives "".
  static std::string textOf(const Value& v);

  template <class T>
  static T from(const Value& v) {
    if constexpr (std::is_same_v<T, bool>) return !v.isNull() && intOf(v) != 0;
    else if constexpr (std::is_same_v<T, int32_t>) return intOf(v);
    else if constexpr (std::is_same_v<T, double>) return floatOf(v);
    else if constexpr (std::is_same_v<T, std::string>) return textOf(v);
    else if constexpr (std::is_same_v<T, Value>) return v;
    else if constexpr (IsOptional<T>::value) {
      if (v.isNull()) return std::nullopt;
      return from<typename T::value_type>(v);
    } else return platform::rt::Conv<T>::from(v);
  }

 private:
  template <class U>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
};

class EditorLua : public ScriptBridge {
  RT_DECLARE_CLASS(EditorLua, ScriptBridge)
 public:
  using Value = platform::rt::Value;
  static constexpr int32_t Function_Stop = 1;
  static constexpr int32_t Function_Continue = 0;
  static constexpr const char* ALERT_TITLE = "Error on .LUA script!";

  // Runs the file, publishes the globals, registers the host functions and
  // calls onCreate (in constructed(), once the bridge is referenced).
  explicit EditorLua(std::string script);
  void constructed() override;

  Value call(const std::string& event, const platform::rt::Ref<platform::rt::Array>& args) override;
  void stop() override;
  void addCallback(const std::string& name, platform::rt::Callable function) override;

  int dispatch(lua_State* L, std::string_view name) override;

  // The script of a note type: "custom_notetypes/<type>.lua" in the mod
  // folders, or none when it is missing or the name would leave the folder
  // ("/", "\\" or "..": the name comes from a chart file).
  static std::optional<std::string> scriptFor(const std::string& noteType);
  // The nine host functions' names, in registration order.
  static const std::vector<std::string>& hostFunctionNames();
  // A colour as scripts write it: "0x" + ARGB digits, or RGB digits taken
  // as opaque; reading stops at the first character that is no digit.
  static int32_t colorFromHex(const std::string& color);
  // The globals of the start-up, in publishing order.
  static std::vector<std::pair<std::string, Value>> startGlobals();

 private:
  void start();
  void failStart(const std::string& message);
  void registerHostFunctions();
  // A failed event is traced once and answers null; a call of a missing
  // function answers Function_Continue.
  Value eventFailed(const std::string& event, const std::string& error) override;
  Value eventAborted(const std::string& event, bool outermost) override;

  std::string _path;
  platform::rt::StringMap<platform::rt::Callable> _functions;
  std::set<std::string, std::less<>> _failedEvents;
};

}  // namespace editors
