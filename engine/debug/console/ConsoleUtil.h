#pragma once
// The script side of the debugger console: parses and runs typed commands,
// keeps the objects and functions registered for them, lists the fields
// offered after "value." and logs in the console style. Nothing attaches a
// console in the game; commands come only from whoever calls runCommand.
//
// Every typed line is outside input: a bad one gives one error (a
// platform::rt::Error, ScriptError for the interpreter's own), never a crash.

#include <string>
#include <vector>

#include "engine/debug/console/ConsoleInterp.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"
#include "platform/script/Expr.h"
#include "platform/script/Parser.h"

namespace flixel::system::debug::console {

class ConsoleUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(ConsoleUtil, platform::rt::Object)
 public:
  ConsoleUtil() = delete;

  // Both null until init.
  static platform::rt::Ref<platform::script::Parser> parser;
  static platform::rt::Ref<ConsoleInterp> interp;

  // A parser with quoted keys and type annotations allowed, a new interpreter.
  static void init();
  // Drops one final ";" and parses the rest.
  static platform::rt::Ref<platform::script::Expr> parseCommand(const std::string& input);
  static platform::rt::Value runCommand(const std::string& input);
  static platform::rt::Value runExpr(const platform::rt::Ref<platform::script::Expr>& expression);

  // Null and object values (objects, arrays, texts, records, classes) are
  // stored; numbers, Bools, functions and enumeration values are ignored.
  static void registerObject(const std::string& alias, const platform::rt::Value& object);
  // Only functions are stored.
  static void registerFunction(const std::string& alias, const platform::rt::Value& function);

  // The names to offer after the value and a dot: a class's statics, an
  // object's fields and methods with accessors folded into their property.
  static std::vector<std::string> getFields(const platform::rt::Value& value);
  // Case-blind alphabetical, the names starting with "_" last.
  static std::vector<std::string> sortFields(std::vector<std::string> fields);

  // Into the engine log with the console style.
  static void log(const platform::rt::Value& text);

 private:
  static ConsoleInterp& requireInterp();
};

}  // namespace flixel::system::debug::console
