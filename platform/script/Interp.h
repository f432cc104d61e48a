#pragma once
// Evaluates console expressions on the runtime's values. Everything a
// command touches it reaches through reflection: fields, properties and
// methods by name, statics of class values, elements of arrays and maps.
// Names resolve to `locals` first, then to `variables`; nothing else (no
// class lookup by name, no files, no processes) is in reach.
//
// Errors are ScriptErrors carrying the node's position; an error thrown by
// an engine method or setter a command called passes through unchanged.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"
#include "platform/script/Expr.h"
#include "platform/script/ScriptError.h"

namespace platform::script {

class Interp : public platform::rt::Object {
  RT_DECLARE_CLASS(Interp, platform::rt::Object)
 public:
  // Texts joined by a command stay below this many bytes.
  static constexpr int32_t MAX_TEXT = 1 << 20;
  // Writing an array element at most this far past its end.
  static constexpr int32_t MAX_GROWTH = 4096;

  Interp();

  platform::rt::Value expr(const platform::rt::Ref<Expr>& e);

  // A field read: property-aware, through the runtime's resolver; a null or
  // plain value reads as null.
  virtual platform::rt::Value get(const platform::rt::Value& object, const std::string& field);
  // A field write through the property's setter; writing to null does
  // nothing. Answers the value written.
  virtual platform::rt::Value set(const platform::rt::Value& object, const std::string& field,
                                  const platform::rt::Value& value);
  // Calls `function` (already known to be callable) with `args`; `object` is
  // the value it was read from, null for a plain name.
  virtual platform::rt::Value call(const platform::rt::Value& object, const platform::rt::Value& function,
                                   std::span<const platform::rt::Value> args);

  // Names to values: what commands refer to (registered names included).
  platform::rt::Ref<platform::rt::Record> variables;
  // Variables declared by `var` in commands.
  platform::rt::Ref<platform::rt::Record> locals;

 protected:
  // Throws a ScriptError at the position of the node being evaluated.
  [[noreturn]] void error(ScriptErrorKind kind, const std::string& name) const;

 private:
  platform::rt::Value eval(const Expr& e);
  platform::rt::Value evalBlock(const Expr& e);
  platform::rt::Value evalVar(const Expr& e);
  platform::rt::Value evalIdent(const Expr& e);
  platform::rt::Value evalField(const Expr& e);
  platform::rt::Value evalIndex(const Expr& e);
  platform::rt::Value evalCall(const Expr& e);
  platform::rt::Value evalUnop(const Expr& e);
  platform::rt::Value evalBinop(const Expr& e);
  platform::rt::Value evalAssign(const Expr& e);
  platform::rt::Value evalArray(const Expr& e);
  platform::rt::Value evalObject(const Expr& e);

  platform::rt::Value binary(const std::string& op, const platform::rt::Value& a, const platform::rt::Value& b);
  platform::rt::Value readIndex(const platform::rt::Value& holder, const platform::rt::Value& index);
  void writeIndex(const platform::rt::Value& holder, const platform::rt::Value& index, const platform::rt::Value& v);

  int32_t _position = 0;
};

}  // namespace platform::script
