/*
 * Builds the message of a command's error from its origin, position, kind and name, as in
 * "console:4: Unknown variable: nosuch".
 */
#include "platform/script/ScriptError.h"

#include <utility>

namespace platform::script {

// The base class is built first, so describe() still sees `name` before it is moved into _name.
ScriptError::ScriptError(ScriptErrorKind kind, std::string name, int32_t position, const std::string& origin)
    : platform::rt::Error(origin + ":" + std::to_string(position) + ": " + describe(kind, name)),
      _kind(kind),
      _name(std::move(name)),
      _position(position) {}

std::string ScriptError::describe(ScriptErrorKind kind, const std::string& name) {
  switch (kind) {
    case ScriptErrorKind::InvalidChar:
      return "Invalid character: " + name;
    case ScriptErrorKind::Unexpected:
      return "Unexpected " + name;
    case ScriptErrorKind::UnterminatedString:
      return "Unterminated string";
    case ScriptErrorKind::UnknownVariable:
      return "Unknown variable: " + name;
    case ScriptErrorKind::InvalidOp:
      return "Invalid operation: " + name;
    case ScriptErrorKind::NotCallable:
      return name + " is not a function";
    case ScriptErrorKind::WrongArgumentCount:
      return "Wrong number of arguments for " + name;
    case ScriptErrorKind::InvalidAccess:
      return "Invalid access to field " + name;
    // Here `name` carries the character count. The limits in this text and the next are written
    // out and must follow Parser::MAX_LENGTH and Parser::MAX_DEPTH.
    case ScriptErrorKind::TooLong:
      return "Command too long: " + name + " characters (at most 4096)";
    case ScriptErrorKind::TooDeep:
      return "Command nested too deeply (at most 64 levels)";
  }
  // Reached only by a value outside the enum.
  return name;
}

}  // namespace platform::script
