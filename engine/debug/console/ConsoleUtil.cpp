/*
 * Turns typed text into values through one shared parser and interpreter, held in statics that
 * init creates. A command flows from parseCommand to runExpr, and both pass through requireInterp,
 * so a call before init throws instead of following a null reference. Registered objects and
 * functions go into the interpreter's variables under their alias. Listing fields does not touch
 * that state and works from the given value alone.
 */
#include "engine/debug/console/ConsoleUtil.h"

#include <algorithm>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/debug/LogStyle.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"

namespace flixel::system::debug::console {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using platform::rt::ValueType;

Ref<platform::script::Parser> ConsoleUtil::parser;
Ref<ConsoleInterp> ConsoleUtil::interp;

namespace {

// Null is not among these types, so registerObject tests for it separately.
bool isObjectValue(const Value& v) {
  switch (v.type()) {
    case ValueType::String:
    case ValueType::Array:
    case ValueType::Record:
    case ValueType::IntMap:
    case ValueType::Object:
    case ValueType::Class:
      return true;
    default:
      return false;
  }
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A class's statics; an instance's fields then methods (each name once);
// a record's own keys; a text's length.
std::vector<std::string> rawFields(const Value& value) {
  // The order matters: classes, records and texts also pass isObjectValue, so they must be
  // answered before the general branch takes the value's class.
  if (value.isClass()) return value.asClass()->staticNames();
  if (value.isRecord()) return value.asRecord()->keys();
  if (value.isString()) return {"length"};
  if (!isObjectValue(value)) return {};
  const platform::rt::ClassInfo& type = value.asObject()->get_class();
  std::vector<std::string> names = type.fieldNames();
  for (auto& method : type.methodNames())
    if (!contains(names, method)) names.push_back(method);
  return names;
}

bool isAccessor(const std::string& name) {
  // The name must be longer than the prefix, or a bare "get_" would fold into an empty property
  // name.
  return name.size() > 4 && (name.compare(0, 4, "get_") == 0 || name.compare(0, 4, "set_") == 0);
}

}  // namespace

// A second call puts a new interpreter in place; names registered before it stay in the old one's
// variables.
void ConsoleUtil::init() {
  parser = make<platform::script::Parser>();
  parser->allowJSON = true;
  parser->allowTypes = true;
  interp = make<ConsoleInterp>();
}

ConsoleInterp& ConsoleUtil::requireInterp() {
  if (!parser || !interp) throw platform::rt::Error("The console is not initialised: ConsoleUtil.init has not run");
  return *interp;
}

Ref<platform::script::Expr> ConsoleUtil::parseCommand(const std::string& input) {
  // Called only for its check, because the parser is dereferenced below.
  requireInterp();
  std::string text = input;
  // Only the very last character counts: "a;;" becomes "a;", and a semicolon followed by a space
  // is kept.
  if (!text.empty() && text.back() == ';') text.pop_back();
  return parser->parseString(text);
}

Value ConsoleUtil::runCommand(const std::string& input) { return runExpr(parseCommand(input)); }

Value ConsoleUtil::runExpr(const Ref<platform::script::Expr>& expression) { return requireInterp().expr(expression); }

// A value of another kind is skipped without an error, even before init, since requireInterp is
// reached only when there is something to store.
void ConsoleUtil::registerObject(const std::string& alias, const Value& object) {
  if (object.isNull() || isObjectValue(object)) requireInterp().variables->set(alias, object);
}

void ConsoleUtil::registerFunction(const std::string& alias, const Value& function) {
  if (function.isCallable()) requireInterp().variables->set(alias, function);
}

// For raw names x, get_x, set_y and get_y the result is x and y: get_x is dropped because raw has
// x, set_y adds y, and get_y finds y already added.
std::vector<std::string> ConsoleUtil::getFields(const Value& value) {
  std::vector<std::string> raw = rawFields(value);
  auto constructs = std::find(raw.begin(), raw.end(), "__constructs__");
  if (constructs != raw.end()) raw.erase(constructs);
  std::vector<std::string> fields;
  for (auto& name : raw) {
    if (!isAccessor(name)) {
      fields.push_back(name);
      continue;
    }
    std::string property = name.substr(4);
    // raw is searched as well as fields because the plain name may stand later in the list than
    // its accessor.
    if (!contains(raw, property) && !contains(fields, property)) fields.push_back(std::move(property));
  }
  return sortFields(std::move(fields));
}

// The two groups are sorted apart and then joined, so "_b", "c", "A" comes out as "A", "c", "_b".
std::vector<std::string> ConsoleUtil::sortFields(std::vector<std::string> fields) {
  std::vector<std::string> plain, underscored;
  for (auto& name : fields) (name.starts_with("_") ? underscored : plain).push_back(std::move(name));
  flixel::util::FlxStringUtil::sortAlphabetically(plain);
  flixel::util::FlxStringUtil::sortAlphabetically(underscored);
  for (auto& name : underscored) plain.push_back(std::move(name));
  return plain;
}

// Does nothing while the engine has no log. The text travels as a one-element array.
void ConsoleUtil::log(const Value& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->advanced(Value(platform::rt::Array::of({text})), LogStyle::CONSOLE);
}

}  // namespace flixel::system::debug::console

RT_REFLECT(flixel::system::debug::console::ConsoleUtil, "flixel.system.debug.console.ConsoleUtil") {
  using T = flixel::system::debug::console::ConsoleUtil;
  c.staticField("parser", &T::parser);
  c.staticField("interp", &T::interp);
  c.staticMethod("init", &T::init);
  c.staticMethod("parseCommand", &T::parseCommand);
  c.staticMethod("runCommand", &T::runCommand);
  c.staticMethod("runExpr", &T::runExpr);
  c.staticMethod("registerObject", &T::registerObject);
  c.staticMethod("registerFunction", &T::registerFunction);
  c.staticMethod("getFields", &T::getFields);
  c.staticMethod("sortFields", &T::sortFields);
  c.staticMethod("log", &T::log);
}
