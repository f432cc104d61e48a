#pragma once
// The display kit's own failure: bad images, display-list misuse, storage
// faults. Callers that handle only kit failures catch this type; anything
// else propagates.

#include <string>

#include "platform/runtime/Error.h"

namespace platform::display {

class Error : public platform::rt::Error {
 public:
  explicit Error(std::string message) : platform::rt::Error(std::move(message)) {}
};

}  // namespace platform::display
