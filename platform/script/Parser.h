#pragma once
// Turns a console command into an expression tree. The language is only what
// a command needs: statements separated by ";", `var`, literals, names,
// fields, indices, calls, unary and binary operators and assignments. There
// are no loops and no function literals, so evaluating a command takes time
// bounded by its length.
//
// Input is refused before any recursion can run deep: a command longer than
// MAX_LENGTH characters, nested deeper than MAX_DEPTH levels or not valid
// UTF-8 gives a ScriptError.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/script/Expr.h"

namespace platform::script {

class Parser : public platform::rt::Object {
  RT_DECLARE_CLASS(Parser, platform::rt::Object)
 public:
  static constexpr int32_t MAX_LENGTH = 4096;
  static constexpr int32_t MAX_DEPTH = 64;

  Parser() = default;

  // One statement gives its own expression, several a block, none an empty
  // block (whose value is null). Throws ScriptError.
  platform::rt::Ref<Expr> parseString(const std::string& text, const std::string& origin = "console");

  // Object literals may have quoted keys.
  bool allowJSON = false;
  // `var name: Type` annotations are read and ignored.
  bool allowTypes = false;
};

}  // namespace platform::script
