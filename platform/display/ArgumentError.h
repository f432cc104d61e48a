#pragma once
// A call given an argument it cannot accept (a null child, an object added
// under itself, an unknown symbol name).

#include "platform/display/Error.h"

namespace platform::display {

class ArgumentError : public Error {
 public:
  explicit ArgumentError(std::string message) : Error(std::move(message)) {}
};

}  // namespace platform::display
