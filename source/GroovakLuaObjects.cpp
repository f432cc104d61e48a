// The object lookup and property host functions of GroovakLua: names from
// the base object or a script tag, dotted paths on the runtime's resolver,
// group members, class statics and the drawing order.
#include <lua.hpp>

#include <algorithm>
#include <cmath>

#include "GameOverSubstate.h"
#include "GroovakLua.h"
#include "PlayState.h"
#include "ScriptTime.h"
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/util/FlxSave.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Reflection.h"

using platform::lua::LuaConvert;
using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::Reflection;
using platform::rt::Ref;
using platform::rt::Value;
using platform::rt::ValueType;

namespace {

// Writes further than this past an array's end are refused: a script index
// must not allocate gigabytes.
constexpr int32_t kMaxArrayGrowth = 1024;

// Words for the error text of refuse. Int and Float share one, since to a script both are numbers.
const char* kindName(const Value& v) {
  switch (v.type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return "a boolean";
    case ValueType::Int:
    case ValueType::Float: return "a number";
    case ValueType::String: return "text";
    case ValueType::Array:
    case ValueType::Record:
    case ValueType::IntMap: return "a table";
    default: return "an object";
  }
}

// Being noreturn, it may end a case in convertedFor without a break: control cannot run on into
// the next kind.
[[noreturn]] void refuse(std::string_view name, const Value& current, const Value& v) {
  throw platform::rt::Error("Cannot write " + std::string(kindName(v)) + " into \"" + std::string(name) +
                            "\", which holds " + kindName(current));
}

// The value as the field's present kind takes it.
Value convertedFor(std::string_view name, const Value& current, const Value& v) {
  // The value now in the field decides, not a declared type. A field that holds null therefore
  // falls to the default and takes the value as it is.
  switch (current.type()) {
    case ValueType::Int:
    case ValueType::Enum:
      // A fraction is turned into a whole number by toInt, so a field that holds an Int does not
      // become a Float through a script write.
      if (v.isNumber()) return Value(LuaConvert::toInt(v.asFloat()));
      // Number and boolean fields cannot hold null, so nil from a script writes 0, 0.0 or false.
      if (v.isNull()) return Value(0);
      if (current.isEnum() && v.isEnum()) return v;
      refuse(name, current, v);
    case ValueType::Float:
      if (v.isNumber()) return Value(v.asFloat());
      if (v.isNull()) return Value(0.0);
      refuse(name, current, v);
    case ValueType::Bool:
      if (v.isBool()) return v;
      if (v.isNull()) return Value(false);
      refuse(name, current, v);
    case ValueType::String:
      if (v.isString() || v.isNull()) return v;
      // Numbers and booleans become text here, so the field goes on holding a String and later
      // writes are judged by the same rule.
      if (v.isNumber() || v.isBool()) return Value(LuaParameterConversion::textOf(v));
      refuse(name, current, v);
    case ValueType::Object:
      if (v.isNull() || v.isObject()) return v;
      refuse(name, current, v);
    case ValueType::Array:
      if (v.isNull() || v.isArray()) return v;
      refuse(name, current, v);
    case ValueType::Record:
      if (v.isNull() || v.isRecord()) return v;
      refuse(name, current, v);
    default:
      return v;
  }
}

// The text before the last ".", and the last segment.
std::pair<std::string_view, std::string_view> splitLast(std::string_view path) {
  // "scale.x" gives "scale" and "x"; "x" gives a head without data. ".x" gives a head that is
  // empty but has data, which is why callers test data() and not empty(). Both views point into
  // the path, which must outlive them.
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, dot), path.substr(dot + 1)};
}

Value tagged(std::string_view tag) {
  auto play = PlayState::get_instance();
  if (!play) return Value();
  // Sprites are asked before texts, so a sprite wins when both use the tag. Null means no such
  // tag, or no song play.
  if (const Value* sprite = play->modchartSprites->find(tag)) return *sprite;
  if (const Value* text = play->modchartTexts->find(tag)) return *text;
  return Value();
}

// The object the path's first segments reach (tags first when the path has a ".").
Value ownerFromBase(std::string_view path, std::string_view& last) {
  // For "logo.scale.x" the head is "logo.scale" and the last segment "x". The object tagged "logo"
  // is found first, then "scale" is read from it and returned as the owner.
  auto [head, tail] = splitLast(path);
  // "last" is a view into the caller's text, so that text must stay alive until the owner has been
  // read or written.
  last = tail;
  Value base = GroovakLua::getInstance();
  // A name without a dot is a field of the base object, even when a tag has the same name.
  if (head.data() == nullptr) return base;
  size_t dot = head.find('.');
  std::string_view first = head.substr(0, dot);
  Value object = tagged(first);
  // The base object's field is tried only when no tag matches, so a tag hides a field of the same
  // name.
  if (object.isNull()) object = Reflection::getMember(base, first);
  if (dot == std::string_view::npos) return object;
  return Reflection::getPath(object, head.substr(dot + 1));
}

Value readFromBase(std::string_view path) {
  std::string_view last;
  Value owner = ownerFromBase(path, last);
  return Reflection::getMember(owner, last);
}

flixel::group::FlxTypedGroupBase* asGroup(const Value& v) {
  // A value that holds no object gives a null pointer, and dynamic_cast passes null on, so callers
  // need only one test.
  return dynamic_cast<flixel::group::FlxTypedGroupBase*>(v.asObject().get());
}

Value memberOf(flixel::group::FlxTypedGroupBase& group, int32_t index) {
  return Value(Ref<platform::rt::Object>(group.memberAt(index)));
}

// A tagged sprite or text, or the base object's field when it is an engine object.
Value orderObject(const std::string& name, bool& tagged) {
  auto play = PlayState::get_instance();
  // The flag tells setObjectOrder that the object came from a script tag and so may not be in any
  // list yet.
  tagged = false;
  if (play) {
    if (const Value* sprite = play->modchartSprites->find(name)) {
      tagged = true;
      return *sprite;
    }
    if (const Value* text = play->modchartTexts->find(name)) {
      tagged = true;
      return *text;
    }
  }
  Value field = Reflection::getMember(GroovakLua::getInstance(), name);
  // A field that holds a number, a text or an object that is not a FlxBasic counts as not found,
  // because only a FlxBasic can take a place in the drawing order.
  return dynamic_cast<flixel::FlxBasic*>(field.asObject().get()) ? field : Value();
}

int32_t memberIndexOf(const Value& base, const Value& object) {
  auto members = Reflection::getMember(base, "members").asIArray();
  // A base object without a members array gives -1.
  return members ? members->indexOfValue(object) : -1;
}

bool isResultCode(const platform::rt::ClassInfo& c, std::string_view name) {
  // The class test comes first, so another class may have statics with these names and stay
  // writable.
  return c.isSubclassOf(SongScript::static_class()) && (name == "Function_Stop" || name == "Function_Continue");
}

template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

}  // namespace

Value GroovakLua::getInstance() {
  // After the player's death, names resolve on the game over screen instead of the play state.
  // Tags are still looked up in the play state. Without song play the result is a null value.
  auto play = PlayState::get_instance();
  if (play && play->isDead) return Value(GameOverSubstate::get_instance());
  return Value(play);
}

Value GroovakLua::getGroupStuff(const Value& object, std::string_view path) { return Reflection::getPath(object, path); }

void GroovakLua::setGroupStuff(const Value& object, std::string_view path, const Value& value) {
  auto [head, last] = splitLast(path);
  // Without a dot the object itself is the owner; otherwise the path up to the last dot is walked
  // and only the last segment is written.
  Value owner = head.data() == nullptr ? object : Reflection::getPath(object, head);
  writeMember(owner, last, value);
}

namespace {

// Texts this short written into an object's own fields count nothing: an
// object has only its class's fields, and texts of this size in all of them
// stay far below the bound. A record takes new fields without end, so every
// write into one counts.
constexpr size_t kUncountedText = 256;

bool keepsHostMemory(const Value& owner, const Value& value) {
  // The record test must come first: for a record even a number or null counts, because the new
  // field itself takes room.
  if (owner.isRecord()) return true;
  // A text of 255 bytes goes uncounted, one of 256 counts.
  if (value.isString()) return value.asString().size() >= kUncountedText;
  return value.isArray() || value.isRecord() || value.isIntMap();
}

}  // namespace

// Returns null when no script account is running, or when the value neither counts nor can take
// the place of something counted. Otherwise the holding ties the bytes to this owner and name.
std::unique_ptr<ScriptBudget::Holding> GroovakLua::keepsAt(const Value& owner, std::string_view name,
                                                           const Value& value) {
  ScriptBudget::Account* account = ScriptTime::runningAccount();
  const bool keeps = keepsHostMemory(owner, value);
  // A short text may take the place of a long one, which then counts no more.
  const bool replaces = value.isString() && account && !account->holdings.empty();
  if (!account || (!keeps && !replaces)) return nullptr;
  // The name's length is included because a new field keeps its name as well. When only "replaces"
  // is true the count is 0.
  const int64_t bytes =
      keeps ? ScriptBudget::bytesOf(value) + ScriptBudget::PLACE_BYTES + static_cast<int64_t>(name.size()) : 0;
  return std::make_unique<ScriptBudget::Holding>(*account, owner, name, bytes);
}

void GroovakLua::writeMember(const Value& owner, std::string_view name, const Value& value) {
  // Runs before the switch, on the value as the script gave it, so a write refused by an error
  // here has changed nothing.
  flixel::util::FlxSave::checkScriptWrite(owner, name, value);
  switch (owner.type()) {
    case ValueType::Null:
      // A path that led nowhere ends here, and the write is dropped without an error.
      return;
    case ValueType::Record:
      // An anonymous object takes any new field.
      writeKept(owner, name, value, [&] { Reflection::setMember(owner, name, value); });
      return;
    case ValueType::Class: {
      const platform::rt::ClassInfo& c = *owner.asClass();
      // A static the class does not have is passed over quietly, while a missing field of an
      // object raises an error in the case below.
      if (!c.findStatic(name)) return;
      const Value converted = convertedFor(name, Reflection::getMember(owner, name), value);
      // The converted value is what gets counted, as it is what stays in memory: a number written
      // into a text field is kept as text.
      writeKept(owner, name, converted, [&] { Reflection::setMember(owner, name, converted); });
      return;
    }
    case ValueType::Object:
    case ValueType::Array:
    case ValueType::IntMap: {
      platform::rt::Object& o = *owner.asObject();
      // A name the class lacks raises in setField; a known one keeps its kind.
      Value current = Reflection::hasField(o, name) ? Reflection::getField(o, name) : Value();
      // With no such field "current" is null, so the value passes unconverted and setMember
      // decides about the name.
      const Value converted = convertedFor(name, current, value);
      writeKept(owner, name, converted, [&] { Reflection::setMember(owner, name, converted); });
      return;
    }
    default:
      return;
  }
}

void GroovakLua::writeElement(const Value& array, int32_t index, const Value& value) {
  auto items = array.asIArray();
  // Something that is not an array, or a negative index, makes the write do nothing.
  if (!items || index < 0) return;
  ScriptBudget::Account* account = ScriptTime::runningAccount();
  if (!account) return Reflection::setIndex(array, index, value);
  // A write past the end makes the slots up to it.
  const int64_t slots = std::max<int64_t>(0, int64_t{index} + 1 - items->get_length());
  // New slots count 16 bytes apiece, so the three from the example add 48 to the size of the
  // value.
  const int64_t bytes = ScriptBudget::bytesOf(value) + slots * 16;
  // With nothing to count and nothing held, the holding can be skipped. If the account does hold
  // something, a small value may be replacing a counted one, so the full way is taken.
  if (bytes == 0 && account->holdings.empty()) return Reflection::setIndex(array, index, value);
  // The holding is made before the write and committed after it, so an error thrown by setIndex
  // leaves it uncommitted. The "#" marks the name as an index.
  ScriptBudget::Holding holding(*account, array, "#" + std::to_string(index), bytes);
  Reflection::setIndex(array, index, value);
  holding.commit();
}

// -- Host functions -----------------------------------------------------------------------

namespace {

Callable getProperty(GroovakLua&) {
  return hostFunction([](std::string variable) { return readFromBase(variable); });
}

// Where a resolved path starts: a tagged sprite or text named by its first
// segment, else the base object.
const platform::rt::PropertyPath& walkOf(const GroovakLua::ResolvedPath& path, Value& root) {
  // The tag is looked up at each call, because a script may add or remove it between two calls
  // with the same path.
  if (!path.first.empty()) {
    Value object = tagged(path.first);
    if (!object.isNull()) {
      root = object;
      // The tagged object is already the root, so its own segment must be left out of the walk.
      return path.afterFirst;
    }
  }
  root = GroovakLua::getInstance();
  return path.fromBase;
}

int getPropertyOnStack(GroovakLua& script, lua_State* L) {
  // lua_type is used instead of lua_isstring, which would also accept a number. Returning -1 hands
  // the call to the general function registered beside this one.
  if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TSTRING) return -1;
  Value root;
  const platform::rt::PropertyPath& walk = walkOf(script.resolvedPath(L, 1), root);
  LuaConvert::toLua(L, walk.get(root));
  return 1;
}

int setPropertyOnStack(GroovakLua& script, lua_State* L) {
  if (lua_gettop(L) != 2 || lua_type(L, 1) != LUA_TSTRING) return -1;
  const Value value = LuaConvert::fromLua(L, 2);
  Value root;
  const platform::rt::PropertyPath& walk = walkOf(script.resolvedPath(L, 1), root);
  // Goes through the same writeMember as setProperty, so the checks, conversion and counting do
  // not differ between the two ways.
  GroovakLua::writeMember(walk.ownerOf(root), walk.lastName(), value);
  lua_pushnil(L);
  return 1;
}

Callable setProperty(GroovakLua&) {
  return hostFunction([](std::string variable, Value value) {
    std::string_view last;
    // "last" points into "variable", which lives until the lambda ends and so covers the write.
    Value owner = ownerFromBase(variable, last);
    GroovakLua::writeMember(owner, last, value);
  });
}

// The fast way of the group functions, for the common call: a group of
// song play's by name, a whole-number index and a property path. Anything
// else (an array, a numeric property, odd arguments) returns false and
// takes the general way below, which also reports what is missing.
bool groupMemberOnStack(lua_State* L, Value& member) {
  if (lua_type(L, 1) != LUA_TSTRING || lua_type(L, 2) != LUA_TNUMBER || lua_type(L, 3) != LUA_TSTRING) return false;
  // An empty path names no property, so the general way deals with it.
  if (lua_objlen(L, 3) == 0) return false;
  const lua_Number index = lua_tonumber(L, 2);
  // Lets 2.0 through and turns 2.5 away; NaN fails too, since it is not equal to itself. The upper
  // bound keeps the cast to int32_t below within range.
  if (index != std::floor(index) || index < 0 || index > 1e9) return false;
  size_t length = 0;
  const char* name = lua_tolstring(L, 1, &length);
  Value holder = Reflection::getMember(GroovakLua::getInstance(), std::string_view(name, length));
  auto* group = asGroup(holder);
  if (!group) return false;
  // The member may be null while the result is true: the group was found, and the caller handles
  // the empty place.
  member = memberOf(*group, static_cast<int32_t>(index));
  return true;
}

int getPropertyFromGroupOnStack(GroovakLua& script, lua_State* L) {
  Value member;
  if (lua_gettop(L) != 3 || !groupMemberOnStack(L, member)) return -1;
  // The path starts at the member, so fromBase is walked from there and tags play no part. An
  // empty place gives nil.
  LuaConvert::toLua(L, member.isNull() ? Value() : script.resolvedPath(L, 3).fromBase.get(member));
  return 1;
}

int setPropertyFromGroupOnStack(GroovakLua& script, lua_State* L) {
  Value member;
  if (lua_gettop(L) != 4 || !groupMemberOnStack(L, member)) return -1;
  // A write to an empty place is dropped, but the script still gets its one nil.
  if (!member.isNull()) {
    const Value value = LuaConvert::fromLua(L, 4);
    const platform::rt::PropertyPath& walk = script.resolvedPath(L, 3).fromBase;
    GroovakLua::writeMember(walk.ownerOf(member), walk.lastName(), value);
  }
  lua_pushnil(L);
  return 1;
}

Callable getPropertyFromGroup(GroovakLua& script) {
  // "variable" stays a Value because it may be a whole number, which picks an element of a nested
  // array, or a property path.
  return hostFunction([&script](std::string obj, int32_t index, Value variable) -> Value {
    Value holder = Reflection::getMember(GroovakLua::getInstance(), obj);
    if (auto* group = asGroup(holder)) {
      Value member = memberOf(*group, index);
      // An empty place in a group gives null without a trace, unlike a missing array element
      // below.
      if (member.isNull()) return Value();
      return GroovakLua::getGroupStuff(member, LuaParameterConversion::textOf(variable));
    }
    Value element = Reflection::getIndex(holder, index);
    if (element.isNull()) {
      script.luaTrace("Object #" + std::to_string(index) + " from group: " + obj + " doesn't exist!");
      return Value();
    }
    // With index 2 and variable 1 this reads holder[2][1].
    if (variable.isInt()) return Reflection::getIndex(element, variable.asInt());
    return GroovakLua::getGroupStuff(element, LuaParameterConversion::textOf(variable));
  });
}

Callable setPropertyFromGroup(GroovakLua& script) {
  return hostFunction([&script](std::string obj, int32_t index, Value variable, Value value) {
    Value holder = Reflection::getMember(GroovakLua::getInstance(), obj);
    if (auto* group = asGroup(holder)) {
      Value member = memberOf(*group, index);
      if (!member.isNull()) GroovakLua::setGroupStuff(member, LuaParameterConversion::textOf(variable), value);
      return;
    }
    Value element = Reflection::getIndex(holder, index);
    if (element.isNull()) return;
    if (!variable.isInt()) {
      GroovakLua::setGroupStuff(element, LuaParameterConversion::textOf(variable), value);
      return;
    }
    auto array = element.asIArray();
    if (!array) return;
    int32_t at = variable.asInt();
    // For an array of 10 elements, index 1034 is still written and 1035 is refused. The test must
    // come before writeElement, which sets no such upper bound itself.
    if (at > array->get_length() + kMaxArrayGrowth) {
      script.luaTrace("Index " + std::to_string(at) + " lies too far past the end of " + obj + " #" +
                      std::to_string(index));
      return;
    }
    GroovakLua::writeElement(element, at, value);
  });
}

Callable removeFromGroup(GroovakLua&) {
  return hostFunction([](std::string obj, int32_t index, bool dontDestroy) {
    Value holder = Reflection::getMember(GroovakLua::getInstance(), obj);
    if (holder.isNull()) return;
    if (auto* group = asGroup(holder)) {
      // The Ref keeps the member alive after the group lets go of it, since destroy is called on
      // it later.
      Ref<flixel::FlxBasic> member(group->memberAt(index));
      if (!member) return;
      if (!dontDestroy) member->kill();
      // The true asks for a splice, so later members move down by one and a script that removes in
      // a loop should count downwards.
      Value args[] = {Value(member), Value(true)};
      Reflection::callMethod(*holder.asObject(), "remove", args);
      // destroy releases the note's own references; whoever still holds it
      // (a hold piece's parent link) keeps a valid object.
      if (!dontDestroy) member->destroy();
      return;
    }
    // A holder that is not a group, such as an array, has its own remove called with the element,
    // not with the index.
    Value remove = holder.get("remove");
    if (!remove.isCallable()) throw platform::rt::Error("\"" + obj + "\" has no remove method");
    Value element = Reflection::getIndex(holder, index);
    remove.asCallable()(element);
  });
}

Callable getPropertyFromClass(GroovakLua&) {
  return hostFunction([](std::string classVar, std::string variable) -> Value {
    const platform::rt::ClassInfo* c = Reflection::resolveClass(classVar);
    // A class name that does not resolve reads as null, and setPropertyFromClass likewise ignores
    // the write.
    if (!c) return Value();
    return Reflection::getStaticPath(*c, variable);
  });
}

Callable setPropertyFromClass(GroovakLua& script) {
  return hostFunction([&script](std::string classVar, std::string variable, Value value) {
    const platform::rt::ClassInfo* c = Reflection::resolveClass(classVar);
    if (!c) return;
    auto [head, last] = splitLast(variable);
    // Only a name without a dot can mean the static itself. These two are what scripts return as
    // results, so changing one would alter what it means for other scripts.
    if (head.data() == nullptr && isResultCode(*c, last)) {
      script.luaTrace(std::string(last) + " is read-only");
      return;
    }
    // Without a dot the class is the owner, which leads writeMember to its Class case; otherwise
    // the static path up to the last dot gives the owner.
    Value owner = head.data() == nullptr ? Value::ofClass(*c) : Reflection::getStaticPath(*c, head);
    GroovakLua::writeMember(owner, last, value);
  });
}

Callable getObjectOrder(GroovakLua& script) {
  return hostFunction([&script](std::string obj) -> int32_t {
    bool isTagged = false;
    Value object = orderObject(obj, isTagged);
    if (object.isNull()) {
      script.luaTrace("Object " + obj + " doesn't exist!");
      return -1;
    }
    // -1 is also the answer for an object that exists but is not among the base object's members;
    // only a missing one is traced.
    return memberIndexOf(GroovakLua::getInstance(), object);
  });
}

Callable setObjectOrder(GroovakLua& script) {
  return hostFunction([&script](std::string obj, int32_t position) {
    bool isTagged = false;
    Value object = orderObject(obj, isTagged);
    Value base = GroovakLua::getInstance();
    if (object.isNull() || base.isNull()) {
      script.luaTrace("Object " + obj + " doesn't exist!");
      return;
    }
    // A field of the base object is taken as already added. A tagged object is so only when its
    // wasAdded is set; otherwise there is nothing to remove first.
    bool added = !isTagged || object.get("wasAdded").truthy();
    if (added) {
      // Removed before the insert so that it does not stand in the list twice. The position counts
      // in the shortened list: with A, B, C, moving A to 2 leaves B, C and then gives B, C, A.
      Value removeArgs[] = {object, Value(true)};
      Reflection::callMethod(*base.asObject(), "remove", removeArgs);
    }
    Value insertArgs[] = {Value(position), object};
    Reflection::callMethod(*base.asObject(), "insert", insertArgs);
  });
}

Callable addLuaScript(GroovakLua& script) {
  return hostFunction([&script](Value file, bool ignoreAlreadyRunning) { script.addLuaScript(file, ignoreAlreadyRunning); });
}

Callable removeLuaScript(GroovakLua& script) {
  return hostFunction(
      [&script](Value file, bool ignoreAlreadyRunning) { script.removeLuaScript(file, ignoreAlreadyRunning); });
}

Callable closeScript(GroovakLua& script) {
  // Like the other callables that capture the script, this one holds a reference and must not
  // outlive it.
  return hostFunction([&script](bool printMessage) { script.close(printMessage); });
}

}  // namespace

const std::vector<GroovakLua::Registration>& GroovakLua::registrations() {
  // Every family's functions, in registration-number order.
  static const std::vector<Registration> list = [] {
    std::vector<Registration> all;
    for (auto family : {&objectRegistrations, &spriteRegistrations, &textRegistrations, &tweenRegistrations,
                        &soundRegistrations, &controlRegistrations, &effectRegistrations})
      for (const Registration& r : family()) all.push_back(r);
    // Puts the families' rows into one order by number. Being stable, the sort keeps rows with
    // equal numbers in family order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Registration& a, const Registration& b) { return a.number < b.number; });
    return all;
  }();
  return list;
}

// A fourth entry is the quick way on the Lua stack, with the third as its fallback; both must
// behave alike. The leading "::" picks the free functions, as a plain addLuaScript would name the
// member.
std::vector<GroovakLua::Registration> GroovakLua::objectRegistrations() {
  return {
      {1, "addLuaScript", &::addLuaScript},
      {2, "removeLuaScript", &::removeLuaScript},
      {3, "getProperty", &::getProperty, &getPropertyOnStack},
      {4, "setProperty", &::setProperty, &setPropertyOnStack},
      {5, "getPropertyFromGroup", &::getPropertyFromGroup, &getPropertyFromGroupOnStack},
      {6, "setPropertyFromGroup", &::setPropertyFromGroup, &setPropertyFromGroupOnStack},
      {7, "removeFromGroup", &::removeFromGroup},
      {8, "getPropertyFromClass", &::getPropertyFromClass},
      {9, "setPropertyFromClass", &::setPropertyFromClass},
      {10, "getObjectOrder", &::getObjectOrder},
      {11, "setObjectOrder", &::setObjectOrder},
      {103, "close", &::closeScript},
  };
}
