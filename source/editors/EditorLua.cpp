/*
 * Runs one Lua script against the chart editor's test play. start opens a Lua state, runs the
 * file's top level, then sets the globals and host functions and calls "onCreate"; later events go
 * through call. When the script calls a host function, dispatch finds its Callable by name in
 * _functions, and the function reaches the test play's fields through reflection. A failed start
 * closes the state, and a closed script answers further events with Function_Continue.
 */
#include "editors/EditorLua.h"

#include <lua.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "DiscordClient.h"
#include "GroovakLua.h"
#include "Paths.h"
#include "PlayState.h"
#include "editors/EditorPlayState.h"
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Window.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using platform::lua::LuaConvert;
using platform::lua::LuaState;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Ref;
using platform::rt::Value;

namespace editors {

// -- Parameter conversion ----------------------------------------------------------------

int32_t EditorLuaConversion::intOf(const Value& v) {
  // Numbers lose their fraction towards zero, so -2.7 gives -2. Text is read as far as its leading
  // digits go: "12abc" gives 12 and "abc" gives 0.
  if (v.isNumber()) return LuaConvert::toInt(std::trunc(v.asFloat()));
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (!v.isString()) return 0;
  const char* s = v.asString().c_str();
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  int64_t n = 0;
  // No digit is added once n has reached 2^32, so even a very long number stays far inside 64
  // bits; toInt then deals with whatever exceeds 32.
  for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
    if (n < (int64_t{1} << 32)) n = n * 10 + (*s - '0');
  return LuaConvert::toInt(static_cast<double>(negative ? -n : n));
}

double EditorLuaConversion::floatOf(const Value& v) {
  if (v.isNumber()) return v.asFloat();
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (!v.isString()) return 0;
  const std::string& text = v.asString();
  // Decimal only: strtod would also take hexadecimal, "inf" and "nan".
  size_t i = text.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return 0;
  size_t j = i;
  if (text[j] == '+' || text[j] == '-') ++j;
  // Asking for a digit or a point after the sign is what keeps out "inf" and "nan"; the next line
  // does the same for hexadecimal, signed or not. strtod then reads the longest numeric start, so
  // "1.5px" gives 1.5.
  if (j >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) return 0;
  if (text.compare(j, 2, "0x") == 0 || text.compare(j, 2, "0X") == 0) return 0;
  return std::strtod(text.c_str() + i, nullptr);
}

std::string EditorLuaConversion::textOf(const Value& v) {
  if (v.isNull()) return "";
  return LuaConvert::keyText(v);
}

// -- Host functions ---------------------------------------------------------------------

namespace {

// Looked up anew at each call, so a host function does not hold on to one particular test play.
Value testPlay() { return Value(EditorPlayState::get_instance()); }

// Binds the conversion rules above to the function's parameters, so script arguments are turned
// into int, double or string the same way for the whole table.
template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<EditorLuaConversion>(std::forward<F>(f));
}

flixel::group::FlxTypedGroupBase* asGroup(const Value& v) {
  return v.isObject() ? dynamic_cast<flixel::group::FlxTypedGroupBase*>(v.asObject().get()) : nullptr;
}
flixel::FlxSprite* asSprite(const Value& v) {
  return v.isObject() ? dynamic_cast<flixel::FlxSprite*>(v.asObject().get()) : nullptr;
}
// 2.0 counts as whole, while 2.5, infinity and the text "2" do not. Text is therefore always taken
// as a member name.
bool isIntegral(const Value& v) { return v.isNumber() && std::isfinite(v.asFloat()) && v.asFloat() == std::floor(v.asFloat()); }

// "a.b.c" gives "a.b" and "c". A path without a dot gives a head whose data pointer is null, which
// setProperty uses to tell it from a head that is merely empty.
std::pair<std::string_view, std::string_view> splitLast(std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, dot), path.substr(dot + 1)};
}

// The member or element `index` of the test play's field `name`.
Value selected(const std::string& name, int32_t index, bool& fromGroup) {
  // Groups are read through memberAt and other holders by plain index. fromGroup reports which it
  // was, since only an element of a plain list may itself be indexed by number.
  Value holder = Reflection::getMember(testPlay(), name);
  fromGroup = false;
  if (auto* group = asGroup(holder)) {
    fromGroup = true;
    return Value(Ref<platform::rt::Object>(group->memberAt(index)));
  }
  return Reflection::getIndex(holder, index);
}

Value getProperty(std::string path) { return Reflection::getPath(testPlay(), path); }

void setProperty(std::string path, Value value) {
  auto [head, last] = splitLast(path);
  Value owner = head.data() == nullptr ? testPlay() : Reflection::getPath(testPlay(), head);
  GroovakLua::writeMember(owner, last, value);
}

Value getPropertyFromGroup(std::string name, int32_t index, Value field) {
  bool fromGroup = false;
  Value chosen = selected(name, index, fromGroup);
  if (chosen.isNull()) return Value();
  // An element of a plain list can be a list too, so field 1 reads its second entry. For a group
  // member the same field is taken as a name.
  if (!fromGroup && isIntegral(field)) return Reflection::getIndex(chosen, EditorLuaConversion::intOf(field));
  return Reflection::getMember(chosen, EditorLuaConversion::textOf(field));
}

void setPropertyFromGroup(std::string name, int32_t index, Value field, Value value) {
  bool fromGroup = false;
  Value chosen = selected(name, index, fromGroup);
  if (chosen.isNull()) return;
  if (!fromGroup && isIntegral(field)) {
    auto list = chosen.asIArray();
    // An index equal to the length still passes: with four entries, 4 is accepted and 5 throws. An
    // element that is no array throws as well.
    const int32_t at = EditorLuaConversion::intOf(field);
    // A script index must not grow a list by gigabytes.
    if (!list || at > list->get_length()) throw platform::rt::Error("Index " + std::to_string(at) + " lies past the end");
    Reflection::setIndex(chosen, at, value);
    return;
  }
  GroovakLua::writeMember(chosen, EditorLuaConversion::textOf(field), value);
}

void removeFromGroup(std::string name, int32_t index, std::optional<bool> keep) {
  Value holder = Reflection::getMember(testPlay(), name);
  if (holder.isNull()) return;
  if (auto* group = asGroup(holder)) {
    // The Ref keeps the member alive after the group lets go of it, so that destroy can still be
    // called on it.
    Ref<flixel::FlxBasic> member(group->memberAt(index));
    if (!member) return;
    const bool destroy = !keep.value_or(false);
    if (destroy) member->kill();
    // The second argument asks the group to splice, so later members move down by one instead of a
    // null staying in the slot.
    Value args[] = {Value(member), Value(true)};
    Reflection::callMethod(*holder.asObject(), "remove", args);
    if (destroy) member->destroy();
    return;
  }
  // A plain list removes by value, so the element is looked up first and then handed to remove.
  // keep plays no part here.
  Value remove = holder.get("remove");
  if (!remove.isCallable()) throw platform::rt::Error("\"" + name + "\" has no remove method");
  remove.asCallable()(Reflection::getIndex(holder, index));
}

void setGraphicSize(std::string name, int32_t width, std::optional<int32_t> height) {
  if (auto* sprite = asSprite(Reflection::getMember(testPlay(), name))) {
    // A height of 0 keeps the sprite's proportions. The hitbox is recomputed because
    // setGraphicSize changes only the scale.
    sprite->setGraphicSize(width, height.value_or(0));
    sprite->updateHitbox();
  }
}

void scaleObject(std::string name, double x, double y) {
  if (auto* sprite = asSprite(Reflection::getMember(testPlay(), name))) {
    sprite->scale->set(x, y);
    sprite->updateHitbox();
  }
}

void updateHitbox(std::string name) {
  if (auto* sprite = asSprite(Reflection::getMember(testPlay(), name))) sprite->updateHitbox();
}

// Pairs a script-side name with a maker instead of a finished Callable, so the names can be listed
// without building any function, and each script gets its own set.
struct HostFunction {
  std::string name;
  Callable (*make)();
};

// The single table behind both hostFunctionNames and registerHostFunctions; an entry added here
// shows up in both.
const std::vector<HostFunction>& hostFunctions() {
  static const std::vector<HostFunction> list = {
      {"getProperty", [] { return hostFunction([](std::string p) { return getProperty(std::move(p)); }); }},
      {"setProperty", [] { return hostFunction([](std::string p, Value v) { setProperty(std::move(p), std::move(v)); }); }},
      {"getPropertyFromGroup", [] { return hostFunction([](std::string n, int32_t i, Value f) { return getPropertyFromGroup(std::move(n), i, std::move(f)); }); }},
      {"setPropertyFromGroup", [] { return hostFunction([](std::string n, int32_t i, Value f, Value v) { setPropertyFromGroup(std::move(n), i, std::move(f), std::move(v)); }); }},
      {"removeFromGroup", [] { return hostFunction([](std::string n, int32_t i, std::optional<bool> k) { removeFromGroup(std::move(n), i, k); }); }},
      {"getColorFromHex", [] { return hostFunction([](std::string c) { return EditorLua::colorFromHex(c); }); }},
      {"setGraphicSize", [] { return hostFunction([](std::string n, int32_t w, std::optional<int32_t> h) { setGraphicSize(std::move(n), w, h); }); }},
      {"scaleObject", [] { return hostFunction([](std::string n, double x, double y) { scaleObject(std::move(n), x, y); }); }},
      {"updateHitbox", [] { return hostFunction([](std::string n) { updateHitbox(std::move(n)); }); }},
  };
  return list;
}

Value songField(const char* name) { return PlayState::SONG.isRecord() ? PlayState::SONG.get(name) : Value(); }

}  // namespace

const std::vector<std::string>& EditorLua::hostFunctionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const HostFunction& f : hostFunctions()) out.push_back(f.name);
    return out;
  }();
  return names;
}

int32_t EditorLua::colorFromHex(const std::string& color) {
  // Without the prefix a colour is made opaque: "FF0000" is read as 0xffFF0000 and returned as
  // -65536. With the prefix it keeps the alpha it was given.
  const std::string text = color.rfind("0x", 0) == 0 ? color : "0xff" + color;
  size_t i = 2;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  uint64_t value = 0;
  for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    value = value * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    // Pins an oversized value just above 32 bits, so further digits cannot wrap the 64-bit total.
    // "0x123456789" therefore ends as 0xFFFFFFFF.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull + 1;
  }
  const uint32_t bits = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
  return static_cast<int32_t>(bits);
}

// The note type becomes a file name, so separators and ".." are refused before the path is built.
// No result means that the note type has no script to run.
std::optional<std::string> EditorLua::scriptFor(const std::string& noteType) {
  if (noteType.find('/') != std::string::npos || noteType.find('\\') != std::string::npos ||
      noteType.find("..") != std::string::npos) {
    RT_TRACE("The note type \"" + noteType + "\" names no script: it would leave the note-type folder");
    return std::nullopt;
  }
  std::string path = Paths::modFolders("custom_notetypes/" + noteType + ".lua");
  if (!Paths::existsOnDisk(path)) return std::nullopt;
  return path;
}

std::vector<std::pair<std::string, Value>> EditorLua::startGlobals() {
  // Stays 0 when no music is loaded, so scripts still get a number.
  double songLength = 0;
  if (flixel::FlxG::sound && flixel::FlxG::sound->music) songLength = flixel::FlxG::sound->music->get_length();
  std::vector<std::pair<std::string, Value>> g = {
      {"Function_Stop", Value(Function_Stop)},
      {"Function_Continue", Value(Function_Continue)},
      {"inChartEditor", Value(true)},
      {"curBpm", Value(Conductor::bpm)},
      {"bpm", songField("bpm")},
      {"scrollSpeed", songField("speed")},
      {"crochet", Value(Conductor::crochet)},
      {"stepCrochet", Value(Conductor::stepCrochet)},
      {"songLength", Value(songLength)},
      {"songName", songField("song")},
      {"screenWidth", Value(flixel::FlxG::width)},
      {"screenHeight", Value(flixel::FlxG::height)},
  };
  // Makes names such as defaultPlayerStrumX0 to defaultPlayerStrumX3, with 0 as the value.
  for (const char* name : {"defaultPlayerStrumX", "defaultPlayerStrumY", "defaultOpponentStrumX", "defaultOpponentStrumY"})
    for (int lane = 0; lane < 4; ++lane) g.emplace_back(name + std::to_string(lane), Value(0));
  g.emplace_back("downscroll", Value(ClientPrefs::downScroll));
  g.emplace_back("middlescroll", Value(ClientPrefs::middleScroll));
  return g;
}

// -- Life cycle -------------------------------------------------------------------------

EditorLua::EditorLua(std::string script) : ScriptBridge(script, editorRules()), _path(std::move(script)) {}

// The start waits until construction is over, because it wraps this object in a Ref and runs
// script code that can call back into it.
void EditorLua::constructed() {
  ScriptBridge::constructed();
  start();
}

void EditorLua::start() {
  _lua = std::make_unique<LuaState>();
  if (!_lua->get()) return failStart("the script state could not be made");
  {
    LuaState::Hold hold(*_lua);
    std::string error;
    if (!_lua->loadFile(_path, error)) return failStart(error);
    // A failed run is always reported, an error raised as a table included.
    LuaState::Outcome outcome = _lua->call(0, 0, error);
    if (outcome == LuaState::Outcome::Aborted)
      return failStart("Script stopped: " + _path + " ran too long in its top level");
    if (outcome != LuaState::Outcome::Ok) return failStart(error);
  }
  RT_VERBOSE("Lua file loaded successfully:" + _path);
  // Globals and host functions arrive only after the top level has run, so "onCreate" is the first
  // place where a script can use them.
  for (const auto& [name, value] : startGlobals()) set(name, value);
  registerHostFunctions();
  DiscordClient::addLuaCallbacks(Ref<SongScript>(this));
  call("onCreate", make<Array>());
}

void EditorLua::registerHostFunctions() {
  for (const HostFunction& f : hostFunctions()) addCallback(f.name, f.make());
}

// Closes the state but leaves the _lua object in place, so later calls can still ask whether the
// script is closed.
void EditorLua::failStart(const std::string& message) {
  platform::app::Window::showAlert(message, ALERT_TITLE);
  RT_TRACE(std::string(ALERT_TITLE) + " " + message);
  if (_lua) _lua->close();
}

void EditorLua::stop() {
  if (get_closed()) return;
  _lua->close();
}

void EditorLua::addCallback(const std::string& name, Callable function) {
  if (get_closed()) return;
  // The Callable is kept here and Lua gets only a global bound to this object, whose calls come
  // back through dispatch. Adding a name again replaces the earlier function.
  _functions.insert_or_assign(name, std::move(function));
  platform::lua::setHostGlobal(_lua->get(), name, this);
}

// -- Calls and globals --------------------------------------------------------------------

Value EditorLua::call(const std::string& event, const Ref<Array>& args) {
  if (get_closed()) return Value(Function_Continue);
  return callEvent(event, args);
}

Value EditorLua::eventAborted(const std::string& event, bool outermost) {
  // When events are nested, only the outermost one reports, so one overrun gives one trace line.
  if (outermost) RT_TRACE("Script stopped: " + _path + " ran too long in " + event);
  return Value();
}

Value EditorLua::eventFailed(const std::string& event, const std::string& error) {
  // Calling an event the script does not define gives exactly this text. An error raised inside a
  // handler carries its position in front, so it does not match and is reported below.
  if (error == "attempt to call a nil value") return Value(Function_Continue);
  // Reported once per event name; a handler that fails in every frame would otherwise flood the
  // trace.
  if (_failedEvents.insert(event).second) RT_TRACE(_path + ": " + event + ": " + error);
  return Value();
}

int EditorLua::dispatch(lua_State* L, std::string_view name) {
  auto found = _functions.find(name);
  // An unknown name returns zero results, so Lua sees no value and no error is raised.
  if (found == _functions.end()) return 0;
  return callHostFunction(L, found->second);
}

}  // namespace editors

RT_REFLECT(editors::EditorLua, "editors.EditorLua") {
  using T = editors::EditorLua;
  using platform::rt::Value;
  c.constant("Function_Stop", Value(T::Function_Stop));
  c.constant("Function_Continue", Value(T::Function_Continue));
  c.method("getBool", static_cast<bool (T::*)(const std::string&)>(&T::getBool));
  c.staticMethod("colorFromHex", &T::colorFromHex);
}
