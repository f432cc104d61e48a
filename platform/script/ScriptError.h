#pragma once
// The error of a console command: its kind, the name or token it is about
// and the character position in the command where it arose. It is a runtime
// error, so whoever catches the engine's errors catches these too.

#include <cstdint>
#include <string>

#include "platform/runtime/Error.h"

namespace platform::script {

enum class ScriptErrorKind : int32_t {
  InvalidChar,
  Unexpected,
  UnterminatedString,
  UnknownVariable,
  InvalidOp,
  NotCallable,
  WrongArgumentCount,
  InvalidAccess,
  TooLong,
  TooDeep,
};

class ScriptError : public platform::rt::Error {
 public:
  ScriptError(ScriptErrorKind kind, std::string name, int32_t position, const std::string& origin = "console");

  ScriptErrorKind get_kind() const noexcept { return _kind; }
  // The offending name, token, character or operator ("" when none).
  const std::string& get_name() const noexcept { return _name; }
  // Characters (not bytes) from the start of the command.
  int32_t get_position() const noexcept { return _position; }

  // "Unknown variable: nosuch" without origin and position.
  static std::string describe(ScriptErrorKind kind, const std::string& name);

 private:
  ScriptErrorKind _kind;
  std::string _name;
  int32_t _position;
};

}  // namespace platform::script
